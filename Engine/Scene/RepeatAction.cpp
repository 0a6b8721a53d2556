/*
 * Drives one inner action through successive runs. A step feeds its time to the inner action, and
 * what a finished run leaves over goes straight into the next run within the same loop.
 */
#include "Engine/Scene/RepeatAction.h"

namespace pe {

RepeatAction::RepeatAction(std::unique_ptr<Action> inner, int times)
    : inner_(std::move(inner)), times_(times) {
    adopt(*inner_);
}

float RepeatAction::getDuration() const {
    if (times_ < 0) {
        return kForever;
    }
    return inner_->getDuration() * static_cast<float>(times_);
}

void RepeatAction::onStart() {
    count_ = 0;
    if (times_ == 0) {
        finish();
        return;
    }
    inner_->startWithTarget(getTarget());
}

float RepeatAction::onStep(float dt) {
    while (true) {
        const float before = dt;
        dt = inner_->step(dt);
        if (isCancelled() || !inner_->isDone()) {
            return 0.0f;
        }
        ++count_;
        // With times_ 3 and an inner action of 1 s, a step of 3.5 s passes here with count_ 1, 2
        // and 3, then hands back 0.5 s.
        if (times_ >= 0 && count_ >= times_) {
            finish();
            return dt;
        }
        inner_->startWithTarget(getTarget());
        // A run that used no time would spin for ever: continue in the next step.
        if (dt <= 0.0f || (dt == before && times_ < 0)) {
            return 0.0f;
        }
    }
}

}  // namespace pe
