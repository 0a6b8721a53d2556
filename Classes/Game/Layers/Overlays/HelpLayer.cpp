#include "Classes/Game/Layers/Overlays/HelpLayer.h"

#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/KeyRoles.h"
#include "Classes/Native/NativeInterface.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Sprite.h"

namespace {
constexpr const char* kSheet = "help_gameimage.plist";
constexpr const char* kAtlas = "help_gameimage.png";
constexpr std::uint8_t kDimOpacity = 128;
// Taller screens show the picture a little higher.
constexpr float kTallScreenY = 0.55f;
constexpr float kShortScreenY = 0.5f;
// The line sits this far above the picture's top edge.
constexpr float kTapGap = 10.0f;
// Blink: fade to 51 and back to 255, 0.75 s each way, eased at rate 2.
constexpr float kBlinkSeconds = 0.75f;
constexpr float kBlinkRate = 2.0f;
constexpr std::uint8_t kBlinkLow = 51;
}  // namespace

std::unique_ptr<HelpLayer> HelpLayer::create() {
    std::unique_ptr<HelpLayer> layer(new HelpLayer());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool HelpLayer::init() {
    if (!ModalLayer::init()) {
        return false;
    }
    // A sheet that cannot be read is logged by the cache; the layer goes on without pictures.
    sheet_.emplace(kSheet, kAtlas, SheetHold::Release::kWhenLoaded);
    // The fade-out reaches every child.
    setCascadeOpacityEnabled(true);

    auto dim =
        pe::LayerColor::create(pe::Color4B(0, 0, 0, kDimOpacity), winSize.width, winSize.height);
    addChild(std::move(dim), kDimTag, kDimTag);

    const std::string suffix = CommonFunction::getLanguageSuffix();
    auto help = pe::Sprite::createWithSpriteFrameName("help_help_" + suffix + ".png");
    const float y = winSize.height > kShortScreenHeight ? kTallScreenY : kShortScreenY;
    help->setPosition(winCenter.x, winSize.height * y);
    const float maxHeight = kMaxHeightFraction * winSize.height;
    const float height = help->getContentSize().height;
    if (height > maxHeight) {
        help->setScale(maxHeight / height);
    }
    const Rect2D helpBox = help->getBoundingBox();
    addChild(std::move(help), kHelpTag, kHelpTag);

    auto tap = pe::Sprite::createWithSpriteFrameName("help_taptostart_" + suffix + ".png");
    tap->setAnchorPoint(Point2D(0.5f, 0.0f));
    tap->setPosition(winCenter.x, helpBox.origin.y + helpBox.size.height + kTapGap);
    tap->runAction(
        pe::repeatForever(pe::sequence(pe::easeIn(pe::fadeTo(kBlinkSeconds, kBlinkLow), kBlinkRate),
                                       pe::easeOut(pe::fadeTo(kBlinkSeconds, 255), kBlinkRate))));
    addChild(std::move(tap), kTapTag, kTapTag);
    return true;
}

void HelpLayer::onExit() {
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdHidden);
    ModalLayer::onExit();
}

bool HelpLayer::onTouchBegan(const pe::Touch&) {
    close();
    return true;
}

void HelpLayer::onKeyPressed(pe::KeyCode key) {
    if (KeyRoles::isPress(key) || KeyRoles::isConfirm(key)) {
        close();
    }
}

void HelpLayer::close() {
    // Only the first touch or key closes the layer; a second one during the fade must not
    // start the run again.
    if (!isClosing) {
        isClosing = true;
        runAction(pe::sequence(pe::fadeOut(kFadeSeconds), pe::call([this] { fadeDone(); })));
    }
}

void HelpLayer::fadeDone() {
    if (delegate != nullptr) {
        delegate->startGame();
    }
    menuCloseCallBack();
}
