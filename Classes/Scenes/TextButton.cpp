#include "Classes/Scenes/TextButton.h"

#include "Classes/Common/GameConstants.h"
#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"

namespace {

constexpr float kFontSize = 11.0f;

std::unique_ptr<pe::Node> plate(const std::string& text, float width, float height,
                                const pe::Color4B& color) {
    auto back = pe::LayerColor::create(color, width, height);
    if (auto label = pe::Label::createWithTTF(text, mainFont, kFontSize)) {
        label->setPosition(Point2D(width / 2.0f, height / 2.0f));
        back->addChild(std::move(label));
    }
    return back;
}

}  // namespace

std::unique_ptr<pe::MenuItemSprite> TextButton::create(const std::string& text, float width,
                                                       float height,
                                                       pe::MenuItem::Callback callback) {
    return pe::MenuItemSprite::create(plate(text, width, height, pe::Color4B(52, 64, 92, 255)),
                                      plate(text, width, height, pe::Color4B(28, 34, 50, 255)),
                                      nullptr, std::move(callback));
}
