/*
 * Clips children by bracketing their drawing in the render queue: the clip opens before them, and
 * the stencil tree is drawn after them, just before it closes. The stencil is not a child, so
 * enter and exit are passed to it by hand.
 */
#include "Engine/Scene/ClippingNode.h"

#include <cmath>

#include "Engine/Scene/RenderQueue.h"

namespace pe {

std::unique_ptr<ClippingNode> ClippingNode::create(std::unique_ptr<Node> stencil) {
    auto node = std::make_unique<ClippingNode>();
    node->setStencil(std::move(stencil));
    return node;
}

ClippingNode::ClippingNode() {
    wrapsChildren_ = true;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(std::unique_ptr<Node> stencil) {
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExit();
    }
    stencil_ = std::move(stencil);
    // In a node that is not running yet, the new stencil waits for onEnter().
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) {
        stencil_->onEnter();
    }
}

void ClippingNode::onExit() {
    if (stencil_ && stencil_->isRunning()) {
        stencil_->onExit();
    }
    Node::onExit();
}

void ClippingNode::beginChildren(RenderQueue& queue) {
    queue.beginClip();
}

void ClippingNode::endChildren(RenderQueue& queue, bool transformChanged) {
    // For example, 0.5 gives 127.5, rounded to 128; negative values give 0.
    std::uint8_t threshold = 255;
    if (alphaThreshold_ < 1.0f) {
        threshold =
            static_cast<std::uint8_t>(std::lround(std::fmax(0.0f, alphaThreshold_) * 255.0f));
    }
    queue.beginStencil(inverted_, threshold);
    if (stencil_) {
        // The node's own colour and opacity are not passed, so fading it leaves the stencil's
        // shape intact.
        stencil_->visit(queue, getWorldTransform(), transformChanged, Rgb8(), 255);
    }
    queue.endClip();
}

}  // namespace pe
