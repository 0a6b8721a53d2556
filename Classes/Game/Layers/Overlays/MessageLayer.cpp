/*
 * Shows one language's message picture over a dimmed screen and closes on a touch or an accepted
 * key. The picture is built at scale 0, so the owner has to call showMessage() before anything but
 * the dimming is seen. Input does not wait for the spin to end.
 */
#include "Classes/Game/Layers/Overlays/MessageLayer.h"

#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/KeyRoles.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Sprite.h"

namespace {
constexpr std::uint8_t kDimOpacity = 128;
}

std::unique_ptr<MessageLayer> MessageLayer::create(bool japanese) {
    std::unique_ptr<MessageLayer> layer(new MessageLayer());
    if (!layer->init(japanese)) {
        return nullptr;
    }
    return layer;
}

bool MessageLayer::init(bool japanese) {
    if (!ModalLayer::init()) {
        return false;
    }
    // Full screen: it follows the visible size by itself.
    addChild(pe::LayerColor::create(pe::Color4B(0, 0, 0, kDimOpacity)), kDimTag, kDimTag);

    const std::string frame =
        std::string("ending_message_hard_") + CommonFunction::languageSuffix(japanese) + ".png";
    auto message = pe::Sprite::createWithSpriteFrameName(frame);
    // Scale 0 is also where the growth in showMessage() starts from.
    message->setScale(0.0f);
    addChild(std::move(message), kMessageTag, kMessageTag);
    layout();
    return true;
}

void MessageLayer::layout() {
    if (pe::Node* message = getChildByTag(kMessageTag)) {
        message->setPosition(winCenter);
    }
}

void MessageLayer::showMessage() {
    if (pe::Node* message = getChildByTag(kMessageTag)) {
        // Both actions run side by side for the same time; 720 degrees is two whole turns, so the
        // picture ends at the angle it started from.
        message->runAction(
            pe::spawn(pe::rotateBy(kSpinSeconds, kSpinDegrees), pe::scaleTo(kSpinSeconds, 1.0f)));
    }
}

bool MessageLayer::onTouchBegan(const pe::Touch&) {
    menuCloseCallBack();
    // Reports the touch as taken.
    return true;
}

void MessageLayer::onKeyPressed(pe::KeyCode key) {
    if (KeyRoles::isPress(key) || KeyRoles::isConfirm(key) || KeyRoles::isBack(key)) {
        menuCloseCallBack();
    }
}
