/*
 * Stacks flame sprites into one column at creation, then moves them together by setting the node's
 * height from the fire record.
 */
#include "Classes/Game/Layers/Objects/FireNode.h"

#include <algorithm>

#include "Engine/Scene/Sprite.h"

std::unique_ptr<FireNode> FireNode::create(std::int32_t count) {
    auto node = std::make_unique<FireNode>();
    if (!node->init(count)) {
        return nullptr;
    }
    return node;
}

bool FireNode::init(std::int32_t count) {
    // A negative count gives an empty column.
    count = std::max(count, 0);
    setAnchorPoint(Point2D(0.5f, 0.0f));
    for (std::int32_t i = 0; i < count; ++i) {
        auto flame = pe::Sprite::createWithSpriteFrameName("main_enemy_5.png");
        flame->setAnchorPoint(Point2D(0.5f, 0.0f));
        // Half its own width puts the flame's left edge at x = 0. Three flames stand at y = 0, 15
        // and 30.
        flame->setPosition(flame->getContentSize().width / 2.0f,
                           static_cast<float>(i) * kFlameStep);
        addChild(std::move(flame));
    }
    setContentSize(Size2D(kWidth, static_cast<float>(count) * kFlameStep));
    return true;
}

void FireNode::move(const FireData& fire) {
    setPositionY(fire.currentY);
}
