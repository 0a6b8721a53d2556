#include "Classes/Game/Layers/Overlays/MyClippingNode.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Sprite.h"

namespace {
// On screens 480 high or less the game layer sits 70 lower, so the black reaches 70 higher.
constexpr float kShortScreenHeight = 480.0f;
constexpr float kShortScreenShift = 70.0f;
constexpr float kAlphaThreshold = 0.01f;
}  // namespace

std::unique_ptr<MyClippingNode> MyClippingNode::create(const Rect2D& area, const Point2D& spot,
                                                       float ringOffset) {
    std::unique_ptr<MyClippingNode> node(new MyClippingNode());
    if (!node->init(area, spot, ringOffset)) {
        return nullptr;
    }
    return node;
}

bool MyClippingNode::init(const Rect2D& area, const Point2D& spot, float offset) {
    ringOffset = offset;
    const float screenHeight = pe::Director::getInstance().getVisibleSize().height;
    const float extra = screenHeight > kShortScreenHeight ? 0.0f : kShortScreenShift;

    auto black = pe::LayerColor::create(pe::Color4B(0, 0, 0, 255), area.size.width,
                                        area.size.height + extra);
    black->setPosition(area.origin);
    addChild(std::move(black), kBlackTag, kBlackTag);

    auto stencil = pe::Node::create();
    auto disc = pe::Sprite::createWithSpriteFrameName("main_spot.png");
    disc->setPosition(spot);
    spotScale = (screenHeight - 2.0f * ringOffset) / kSpotDiameter;
    disc->setScale(spotScale);
    stencil->addChild(std::move(disc), kSpotTag, kSpotTag);
    setStencil(std::move(stencil));
    setInverted(true);
    setAlphaThreshold(kAlphaThreshold);
    return true;
}

void MyClippingNode::updateSpotRadius(float radius) {
    spotScale = (radius - ringOffset) * 2.0f / kSpotDiameter;
    if (pe::Node* stencil = getStencil()) {
        if (pe::Node* disc = stencil->getChildByTag(kSpotTag)) {
            disc->setScale(spotScale);
        }
    }
}
