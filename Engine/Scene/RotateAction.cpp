#include "Engine/Scene/RotateAction.h"

#include <cmath>

#include "Engine/Scene/Node.h"

namespace pe {

void RotateAction::onStart() {
    TweenAction::onStart();
    start_ = getTarget()->getRotation();
    if (relative_) {
        delta_ = value_;
        return;
    }
    // Shorter way round; the start is kept as it is so the end is exactly the target angle.
    float diff = std::fmod(value_ - start_, 360.0f);
    if (diff > 180.0f) {
        diff -= 360.0f;
    } else if (diff < -180.0f) {
        diff += 360.0f;
    }
    delta_ = diff;
}

void RotateAction::update(float t) {
    getTarget()->setRotation(start_ + delta_ * t);
}

}  // namespace pe
