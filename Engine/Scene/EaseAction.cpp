/*
 * Bends the progress value handed to a wrapped tween, which does the actual work on the same
 * target.
 */
#include "Engine/Scene/EaseAction.h"

#include <cmath>

namespace pe {

EaseAction::EaseAction(std::unique_ptr<TweenAction> inner, Kind kind, float rate)
    : TweenAction(inner->getDuration()), inner_(std::move(inner)), kind_(kind), rate_(rate) {
    adopt(*inner_);
}

void EaseAction::onStart() {
    TweenAction::onStart();
    inner_->startWithTarget(getTarget());
}

void EaseAction::update(float t) {
    float eased = t;
    // At t 0.5 and rate 2, In gives 0.25 and Out about 0.71; a rate of zero or less leaves t as it
    // is.
    if (t > 0.0f && t < 1.0f && rate_ > 0.0f) {
        eased = kind_ == Kind::In ? std::pow(t, rate_) : std::pow(t, 1.0f / rate_);
    }
    inner_->update(eased);
}

}  // namespace pe
