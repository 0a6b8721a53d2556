/*
 * Builds a bar once, at creation, by laying cropped sprites from left to right and then adding a
 * strip at each end.
 */
#include "Classes/Game/Layers/Objects/BarNode.h"

#include <algorithm>

#include "Classes/Game/Layers/Objects/ClippedSprite.h"

namespace {

void addCrop(pe::Node& node, const char* frame, const Size2D& size, float x) {
    if (auto crop = ClippedSprite::create(frame, size)) {
        crop->setAnchorPoint(Point2D(0.0f, 0.0f));
        crop->setPosition(x, 0.0f);
        node.addChild(std::move(crop));
    }
}

}  // namespace

std::unique_ptr<BarNode> BarNode::create(float width) {
    auto node = std::make_unique<BarNode>();
    if (!node->init(width)) {
        return nullptr;
    }
    return node;
}

bool BarNode::init(float width) {
    // Negative widths count as 0. A width of 700 gives 701: crops of 320, 320 and 61 at x = 0, 320
    // and 640.
    const float nodeWidth = std::max(width, 0.0f) + 1.0f;
    float x = 0.0f;
    while (nodeWidth > x) {
        const float cropWidth = std::min(kTileWidth, nodeWidth - x);
        addCrop(*this, "main_bar.png", Size2D(cropWidth, kHeight), x);
        // When x is so large that adding the crop no longer changes it, the loop would never end.
        if (!(x + cropWidth > x)) {
            break;  // beyond float precision
        }
        x += cropWidth;
    }
    setContentSize(Size2D(nodeWidth, kHeight));
    addCrop(*this, "main_ground_highlight.png", Size2D(kEndWidth, kHeight), 0.0f);
    addCrop(*this, "main_ground_lowlight.png", Size2D(kEndWidth, kHeight), nodeWidth - kEndWidth);
    return true;
}
