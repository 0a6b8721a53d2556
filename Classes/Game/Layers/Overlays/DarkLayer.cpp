/*
 * Darkens the screen around a shrinking round hole by joining a radius rule to the node that draws
 * it. Setup gives the starting radius to the closing rule and then to the spot node, so the two
 * agree from the first frame. After scaleTo sets a target, updateScale has to be called with each
 * frame's time: it advances the rule and copies the new radius to the nodes listed in spotTags.
 */
#include "Classes/Game/Layers/Overlays/DarkLayer.h"

#include "Classes/Game/Layers/Overlays/MyClippingNode.h"
#include "Classes/Game/Manager/PresentationTimings.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/LayerColor.h"

std::unique_ptr<DarkLayer> DarkLayer::create(const Rect2D& area, const Point2D& spot) {
    std::unique_ptr<DarkLayer> layer(new DarkLayer());
    if (!layer->init(area, spot)) {
        return nullptr;
    }
    return layer;
}

bool DarkLayer::init(const Rect2D& area, const Point2D& spot) {
    const float screenHeight = pe::Director::getInstance().getVisibleSize().height;
    closing = SpotlightClosing(PresentationTimings::kSpotStartFactor * screenHeight);

    auto spotNode = MyClippingNode::create(area, spot, 0.0f);
    if (!spotNode) {
        return false;
    }
    // Replaces the radius the node chose for itself in its own init; on a screen 480 high that is
    // 240, and the closing starts at 360.
    spotNode->updateSpotRadius(closing.getHoleRadius());
    addChild(std::move(spotNode), kSpotNodeTag, kSpotNodeTag);
    spotTags.push_back(kSpotNodeTag);

    auto dim = pe::LayerColor::create(pe::Color4B(0, 0, 0, 255), area.size.width, area.size.height);
    dim->setPosition(area.origin);
    pe::LayerColor* placed = addChild(std::move(dim), kDimTag, kDimTag);
    placed->setOpacity(kDimOpacity);
    return true;
}

void DarkLayer::setArea(const Rect2D& area) {
    // The nodes keep their current radius, so a size change during the closing does not restart
    // it.
    for (int tag : spotTags) {
        if (auto* node = getChildByTag<MyClippingNode>(tag)) {
            node->setArea(area);
        }
    }
    if (pe::Node* dim = getChildByTag(kDimTag)) {
        dim->setContentSize(area.size);
        dim->setPosition(area.origin);
    }
}

void DarkLayer::scaleTo(float duration, float target) {
    closing.scaleTo(duration, target);
}

bool DarkLayer::updateScale(float dt) {
    if (!closing.getIsScaling()) {
        return false;
    }
    const bool reached = closing.updateScale(dt);
    // Read after the step and passed on even when the target is reached, so the last drawn hole
    // has the final radius.
    const float radius = closing.getHoleRadius();
    for (int tag : spotTags) {
        if (auto* node = getChildByTag<MyClippingNode>(tag)) {
            node->updateSpotRadius(radius);
        }
    }
    return reached;
}
