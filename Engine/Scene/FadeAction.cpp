/*
 * Blends opacity in a straight line from the value read at start.
 */
#include "Engine/Scene/FadeAction.h"

#include "Engine/Scene/Node.h"

namespace pe {

void FadeAction::onStart() {
    TweenAction::onStart();
    from_ = getTarget()->getOpacity();
}

void FadeAction::update(float t) {
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - from_) * t;
    // Going from 0 to 255, t 0.5 gives 127, as the fraction is dropped.
    getTarget()->setOpacity(static_cast<std::uint8_t>(value < 0.0f ? 0.0f : value));
}

}  // namespace pe
