/*
 * Builds menu buttons out of coloured rectangles and a centred label instead of pictures. Each
 * button gets two complete plates of the same size and text, one for rest and one for the pressed
 * state, which differ in fill colour alone.
 */
#include "Classes/Scenes/TextButton.h"

#include "Classes/Common/GameConstants.h"
#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"

namespace {

// Fixed for both looks: text is not shrunk or wrapped to the plate, so the caller must pass a
// width that fits it.
constexpr float kFontSize = 11.0f;

std::unique_ptr<pe::Node> plate(const std::string& text, float width, float height,
                                const pe::Color4B& color) {
    auto back = pe::LayerColor::create(color, width, height);
    // If the label cannot be made, the plate is still returned, blank, and the button keeps its
    // size.
    if (auto label = pe::Label::createWithTTF(text, mainFont, kFontSize)) {
        label->setPosition(Point2D(width / 2.0f, height / 2.0f));
        back->addChild(std::move(label));
    }
    return back;
}

// The panel look: an outline plate with the fill inset by kOutline, dark ink.
std::unique_ptr<pe::Node> panelPlate(const std::string& text, float width, float height,
                                     const pe::Color4B& fill) {
    const pe::Color4B ink(61, 49, 73, 255);  // the panels' outline
    auto back = pe::LayerColor::create(ink, width, height);
    // The fill loses one outline width on each side: a 64 by 22 button with an outline of 1.5 gets
    // a fill of 61 by 19.
    auto inside = pe::LayerColor::create(fill, width - 2.0f * TextButton::kOutline,
                                         height - 2.0f * TextButton::kOutline);
    // Moved in by one outline width, which leaves an equal border all round.
    inside->setPosition(Point2D(TextButton::kOutline, TextButton::kOutline));
    back->addChild(std::move(inside));
    if (auto label = pe::Label::createWithTTF(text, mainFont, kFontSize)) {
        label->setColor(Rgb8(ink.r, ink.g, ink.b));
        label->setPosition(Point2D(width / 2.0f, height / 2.0f));
        back->addChild(std::move(label));
    }
    return back;
}

}  // namespace

std::unique_ptr<pe::MenuItemSprite> TextButton::create(const std::string& text, float width,
                                                       float height,
                                                       pe::MenuItem::Callback callback) {
    // The item takes ownership of its plates, so the two states cannot share one. The callback may
    // be empty, as for the states of a toggle, where the toggle has the callback.
    return pe::MenuItemSprite::create(plate(text, width, height, pe::Color4B(52, 64, 92, 255)),
                                      plate(text, width, height, pe::Color4B(28, 34, 50, 255)),
                                      nullptr, std::move(callback));
}

std::unique_ptr<pe::MenuItemSprite> TextButton::createOnPanel(const std::string& text, float width,
                                                              float height,
                                                              pe::MenuItem::Callback callback) {
    return pe::MenuItemSprite::create(
        panelPlate(text, width, height, pe::Color4B(255, 214, 120, 255)),
        panelPlate(text, width, height, pe::Color4B(230, 180, 80, 255)), nullptr,
        std::move(callback));
}
