/*
 * Composes a slab picture from clipped sprites placed side by side as children. init() fixes the
 * node size first, then limits the picture height to what the tile frame offers, lays crops from
 * left to right and finally adds the two end strips. The limited height affects the crops alone,
 * so the content size still reports the requested height. The shorter create() passes through the
 * longer one without a shadow.
 */
#include "Classes/Game/Layers/Objects/GroundNode.h"

#include <algorithm>

#include "Classes/Game/Layers/Objects/ClippedSprite.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/SpriteFrameCache.h"

namespace {

constexpr const char* kTileFrame = "main_ground.png";
constexpr const char* kShadowFrame = "main_ground_shadow.png";
constexpr const char* kHighlightFrame = "main_ground_highlight.png";
constexpr const char* kLowlightFrame = "main_ground_lowlight.png";

// A crop that could not be created is skipped, so one failed piece leaves a gap while the rest is
// still built.
void addCrop(pe::Node& node, const char* frame, const Size2D& size, const Point2D& anchor,
             const Point2D& at) {
    if (auto crop = ClippedSprite::create(frame, size)) {
        crop->setAnchorPoint(anchor);
        crop->setPosition(at);
        node.addChild(std::move(crop));
    }
}

}  // namespace

std::unique_ptr<GroundNode> GroundNode::create(float width, float height, bool withShadow) {
    auto node = std::make_unique<GroundNode>();
    if (!node->init(width, height, withShadow)) {
        return nullptr;
    }
    return node;
}

std::unique_ptr<GroundNode> GroundNode::create(float width, float height) {
    return create(width, height, false);
}

bool GroundNode::init(float width, float height, bool withShadow) {
    // Negative sizes count as 0, so the node is at least 2 wide.
    const float nodeWidth = std::max(width, 0.0f) + 2.0f;
    const float nodeHeight = std::max(height, 0.0f);
    // Crops stay inside the tile frame; the frames of the end strips are as high.
    float pictureHeight = nodeHeight;
    pe::SpriteFrameCache& cache = pe::SpriteFrameCache::getInstance();
    if (cache.hasSpriteFrame(kTileFrame)) {
        auto tile = cache.getSpriteFrameByName(kTileFrame);
        const float frameHeight = tile->getRectInPixels().size.height / tile->getScale();
        if (pictureHeight > frameHeight) {
            platformLogError("GroundNode: %.2f high is above the %.2f of %s; drawn %.2f high",
                             static_cast<double>(nodeHeight), static_cast<double>(frameHeight),
                             kTileFrame, static_cast<double>(frameHeight));
            pictureHeight = frameHeight;
        }
    }

    float x = 0.0f;
    bool last = false;
    // A full crop advances x by 318.5. For width 640 the node is 642 wide: crops start at 0, 318.5
    // and 637, and the last is cut to 5.
    while (nodeWidth > x) {
        float cropWidth = kTileWidth;
        if (x + kTileWidth > nodeWidth) {
            cropWidth = nodeWidth - x;
            last = true;
        }
        addCrop(*this, kTileFrame, Size2D(cropWidth, pictureHeight), Point2D(0.0f, 0.0f),
                Point2D(x, 0.0f));
        if (withShadow) {
            // Top-left corner on the node's bottom edge: the strip hangs below it.
            addCrop(*this, kShadowFrame, Size2D(cropWidth, kShadowHeight), Point2D(0.0f, 1.0f),
                    Point2D(x, 0.0f));
        }
        // The last crop advances by its full width, which brings x to the node's right edge and
        // ends the loop.
        const float next = x + (!last && cropWidth > 1.0f ? cropWidth - 1.0f : cropWidth);
        if (!(next > x)) {
            break;  // beyond float precision: no further tile could be placed apart
        }
        x = next;
    }

    setContentSize(Size2D(nodeWidth, nodeHeight));
    addCrop(*this, kHighlightFrame, Size2D(kEndWidth, pictureHeight), Point2D(0.0f, 0.0f),
            Point2D(0.0f, 0.0f));
    addCrop(*this, kLowlightFrame, Size2D(kEndWidth, pictureHeight), Point2D(0.0f, 0.0f),
            Point2D(nodeWidth - kEndWidth, 0.0f));
    return true;
}
