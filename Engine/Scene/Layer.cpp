/*
 * Sizes a node from the director's visible size and follows its changes until setContentSize
 * clears the flag; the layer's own resizes call Node::setContentSize directly to keep following.
 */
#include "Engine/Scene/Layer.h"

#include "Engine/Scene/Director.h"

namespace pe {

std::unique_ptr<Layer> Layer::create() {
    return std::make_unique<Layer>();
}

Layer::Layer() {
    Node::setContentSize(Director::getInstance().getVisibleSize());
}

void Layer::setContentSize(const Size2D& size) {
    followsVisibleSize_ = false;
    Node::setContentSize(size);
}

void Layer::onVisibleSizeChanged(const Size2D& visible) {
    if (followsVisibleSize_) {
        Node::setContentSize(visible);
    }
    Node::onVisibleSizeChanged(visible);
}

}  // namespace pe
