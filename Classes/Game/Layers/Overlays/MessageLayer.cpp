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
    auto dim =
        pe::LayerColor::create(pe::Color4B(0, 0, 0, kDimOpacity), winSize.width, winSize.height);
    addChild(std::move(dim), kDimTag, kDimTag);

    const std::string frame =
        std::string("ending_message_hard_") + CommonFunction::languageSuffix(japanese) + ".png";
    auto message = pe::Sprite::createWithSpriteFrameName(frame);
    message->setPosition(winCenter);
    message->setScale(0.0f);
    addChild(std::move(message), kMessageTag, kMessageTag);
    return true;
}

void MessageLayer::showMessage() {
    if (pe::Node* message = getChildByTag(kMessageTag)) {
        message->runAction(
            pe::spawn(pe::rotateBy(kSpinSeconds, kSpinDegrees), pe::scaleTo(kSpinSeconds, 1.0f)));
    }
}

bool MessageLayer::onTouchBegan(const pe::Touch&) {
    menuCloseCallBack();
    return true;
}

void MessageLayer::onKeyPressed(pe::KeyCode key) {
    if (KeyRoles::isPress(key) || KeyRoles::isConfirm(key) || KeyRoles::isBack(key)) {
        menuCloseCallBack();
    }
}
