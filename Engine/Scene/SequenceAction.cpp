/*
 * Keeps one current child, index_, and passes each step's time through it. When that child ends,
 * the next one is started at once and receives the remainder in the same pass of the loop.
 */
#include "Engine/Scene/SequenceAction.h"

namespace pe {

SequenceAction::SequenceAction(std::vector<std::unique_ptr<Action>> actions)
    : actions_(std::move(actions)) {
    // Null entries go first, because the code below dereferences every child.
    std::erase_if(actions_, [](const auto& a) { return !a; });
    for (auto& a : actions_) {
        adopt(*a);
    }
}

float SequenceAction::getDuration() const {
    float total = 0.0f;
    for (const auto& a : actions_) {
        total += a->getDuration();
    }
    return total;
}

void SequenceAction::onStart() {
    index_ = 0;
    if (!actions_.empty()) {
        actions_[0]->startWithTarget(getTarget());
    }
}

float SequenceAction::onStep(float dt) {
    while (index_ < actions_.size()) {
        Action& current = *actions_[index_];
        dt = current.step(dt);
        if (isCancelled() || !current.isDone()) {
            return 0.0f;
        }
        ++index_;
        if (index_ < actions_.size()) {
            actions_[index_]->startWithTarget(getTarget());
        }
    }
    // An empty sequence gets here on its first step and returns the whole dt.
    finish();
    return dt;
}

}  // namespace pe
