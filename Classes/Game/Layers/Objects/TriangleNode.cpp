/*
 * Lays out copies of one sprite in a row as children, flipping each according to the record, and
 * sizes the node to fit.
 */
#include "Classes/Game/Layers/Objects/TriangleNode.h"

#include <algorithm>
#include <cstdint>

#include "Engine/Scene/Sprite.h"

std::unique_ptr<TriangleNode> TriangleNode::create(const TriangleData& triangle) {
    auto node = std::make_unique<TriangleNode>();
    if (!node->init(triangle)) {
        return nullptr;
    }
    return node;
}

bool TriangleNode::init(const TriangleData& triangle) {
    // A negative count becomes 0, giving an empty node of width 0. With 3, the sprites stand at x
    // 0, 22 and 44 and the width is 66.
    const std::int32_t count = std::max(triangle.count, 0);
    for (std::int32_t i = 0; i < count; ++i) {
        auto sprite = pe::Sprite::createWithSpriteFrameName("main_enemy_1.png");
        sprite->setAnchorPoint(Point2D(0.0f, 0.0f));
        sprite->setPosition(static_cast<float>(i) * kCellWidth, 0.0f);
        sprite->setFlippedY(!triangle.isUpright);
        addChild(std::move(sprite));
    }
    setContentSize(Size2D(static_cast<float>(count) * kCellWidth, kCellHeight));
    return true;
}
