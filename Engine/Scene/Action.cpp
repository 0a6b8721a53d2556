/*
 * Keeps the run state common to actions: starting clears it, a finished action hands its whole
 * step time back, and cancellation is inherited through holders.
 */
#include "Engine/Scene/Action.h"

namespace pe {

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
    cancelled_ = false;
    onStart();
}

float Action::step(float dt) {
    if (done_) {
        return dt;
    }
    return onStep(dt < 0.0f ? 0.0f : dt);
}

bool Action::isCancelled() const {
    for (const Action* a = this; a != nullptr; a = a->holder_) {
        if (a->cancelled_) {
            return true;
        }
    }
    return false;
}

}  // namespace pe
