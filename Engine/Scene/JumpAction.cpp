/*
 * Adds one parabola per jump to a straight-line move whose start and offset are fixed when the
 * action starts.
 */
#include "Engine/Scene/JumpAction.h"

#include <cmath>

#include "Engine/Scene/Node.h"

namespace pe {

void JumpAction::onStart() {
    TweenAction::onStart();
    start_ = getTarget()->getPosition();
    delta_ = relative_ ? value_ : value_ - start_;
}

void JumpAction::update(float t) {
    if (t >= 1.0f) {
        getTarget()->setPosition(start_ + delta_);
        return;
    }
    // With two jumps, t 0.25 gives phase 0.5, where 4 * 0.5 * 0.5 makes the arc the full height.
    const float phase = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float arc = height_ * 4.0f * phase * (1.0f - phase);
    getTarget()->setPosition(Point2D(start_.x + delta_.x * t, start_.y + delta_.y * t + arc));
}

}  // namespace pe
