/*
 * Fixes the start and offset in onStart(), then places the target along that line by t.
 */
#include "Engine/Scene/MoveAction.h"

#include "Engine/Scene/Node.h"

namespace pe {

void MoveAction::onStart() {
    TweenAction::onStart();
    start_ = getTarget()->getPosition();
    delta_ = relative_ ? value_ : value_ - start_;
}

void MoveAction::update(float t) {
    // Progress past 1 stays at the end point.
    getTarget()->setPosition(t >= 1.0f ? start_ + delta_
                                       : Point2D(start_.x + delta_.x * t, start_.y + delta_.y * t));
}

}  // namespace pe
