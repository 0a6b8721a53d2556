#include "Classes/Game/Layers/Overlays/HelpLayer.h"

#include <algorithm>
#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/KeyRoles.h"
#include "Classes/Native/NativeInterface.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"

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

void HelpLayer::prefetchSheet() {
    pe::SpriteFrameCache::getInstance().prefetchAtlas(kSheet);
}

bool HelpLayer::init() {
    if (!ModalLayer::init()) {
        return false;
    }
    // A sheet that cannot be read is logged by the cache; the layer goes on without pictures.
    sheet_.emplace(kSheet, kAtlas, SheetHold::Release::kWhenLoaded);
    // The fade-out reaches every child.
    setCascadeOpacityEnabled(true);

    // Full screen: it follows the visible size by itself.
    addChild(pe::LayerColor::create(pe::Color4B(0, 0, 0, kDimOpacity)), kDimTag, kDimTag);

    const std::string suffix = CommonFunction::getLanguageSuffix();
    addChild(pe::Sprite::createWithSpriteFrameName("help_help_" + suffix + ".png"), kHelpTag,
             kHelpTag);

    auto tap = pe::Sprite::createWithSpriteFrameName("help_taptostart_" + suffix + ".png");
    tap->setAnchorPoint(Point2D(0.5f, 0.0f));
    tap->runAction(
        pe::repeatForever(pe::sequence(pe::easeIn(pe::fadeTo(kBlinkSeconds, kBlinkLow), kBlinkRate),
                                       pe::easeOut(pe::fadeTo(kBlinkSeconds, 255), kBlinkRate))));
    addChild(std::move(tap), kTapTag, kTapTag);
    layout();
    return true;
}

void HelpLayer::layout() {
    auto* help = getChildByTag<pe::Sprite>(kHelpTag);
    if (help == nullptr) {
        return;
    }
    pe::Node* tap = getChildByTag(kTapTag);
    const float y = winSize.height > kShortScreenHeight ? kTallScreenY : kShortScreenY;
    const float centreY = winSize.height * y;
    help->setPosition(winCenter.x, centreY);
    // At most kMaxHeightFraction of the screen, and low enough for the line above it to keep
    // out of the top band (a short screen, such as a landscape window's 3:4 column).
    const float tapHeight = tap != nullptr ? tap->getContentSize().height : 0.0f;
    const float roomAbove = winSize.height - kTopBand - tapHeight - kTapGap - centreY;
    const float maxHeight = std::min(kMaxHeightFraction * winSize.height, 2.0f * roomAbove);
    const float height = help->getContentSize().height;
    help->setScale(height > maxHeight && maxHeight > 0.0f ? maxHeight / height : 1.0f);
    const Rect2D helpBox = help->getBoundingBox();
    if (tap != nullptr) {
        tap->setPosition(winCenter.x, helpBox.origin.y + helpBox.size.height + kTapGap);
    }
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
