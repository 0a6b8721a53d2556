/*
 * Sizes the node once, at construction, from the Director's current visible size.
 */
#include "Engine/Scene/Layer.h"

#include "Engine/Scene/Director.h"

namespace pe {

std::unique_ptr<Layer> Layer::create() {
    return std::make_unique<Layer>();
}

Layer::Layer() {
    setContentSize(Director::getInstance().getVisibleSize());
}

}  // namespace pe
