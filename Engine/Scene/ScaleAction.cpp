/*
 * Reads the start scales when the action starts, fixes the end scales then, and blends linearly
 * between them.
 */
#include "Engine/Scene/ScaleAction.h"

#include "Engine/Scene/Node.h"

namespace pe {

void ScaleAction::onStart() {
    TweenAction::onStart();
    startX_ = getTarget()->getScaleX();
    startY_ = getTarget()->getScaleY();
    endX_ = relative_ ? startX_ * sx_ : sx_;
    endY_ = relative_ ? startY_ * sy_ : sy_;
}

void ScaleAction::update(float t) {
    // Sets the stored end values, because the blend could miss them by rounding.
    if (t >= 1.0f) {
        getTarget()->setScale(endX_, endY_);
        return;
    }
    getTarget()->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

}  // namespace pe
