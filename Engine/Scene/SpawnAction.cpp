/*
 * Starts all children together and gives each unfinished one the same dt in list order. The group
 * finishes in the step where no child is left running.
 */
#include "Engine/Scene/SpawnAction.h"

#include <algorithm>

namespace pe {

SpawnAction::SpawnAction(std::vector<std::unique_ptr<Action>> actions)
    : actions_(std::move(actions)) {
    std::erase_if(actions_, [](const auto& a) { return !a; });
    for (auto& a : actions_) {
        adopt(*a);
    }
}

float SpawnAction::getDuration() const {
    float longest = 0.0f;
    for (const auto& a : actions_) {
        longest = std::max(longest, a->getDuration());
    }
    return longest;
}

void SpawnAction::onStart() {
    for (auto& a : actions_) {
        a->startWithTarget(getTarget());
    }
}

float SpawnAction::onStep(float dt) {
    bool allDone = true;
    float leftover = dt;  // the smallest leftover belongs to the child that ended last
    for (auto& a : actions_) {
        // A child that ended in an earlier step must not be stepped again, nor affect the
        // leftover.
        if (a->isDone()) {
            continue;
        }
        const float left = a->step(dt);
        if (isCancelled()) {
            return 0.0f;
        }
        if (a->isDone()) {
            // Children of 1 s and 2 s given a first step of 2.5 s leave 1.5 and 0.5; the group
            // returns 0.5.
            leftover = std::min(leftover, left);
        } else {
            allDone = false;
        }
    }
    if (!allDone) {
        return 0.0f;
    }
    finish();
    return leftover;
}

}  // namespace pe
