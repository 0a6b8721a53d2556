/*
 * Advances a percentage by elapsed time, with each pending pause swallowing whole steps before the
 * count may grow again.
 */
#include "Classes/Scenes/LoadingProgress.h"

#include <algorithm>

#include "Classes/Common/CommonFunction.h"

LoadingProgress::DelayTimes LoadingProgress::randomDelayTimes() {
    // The order of the draws is fixed: threshold, then pause, for each entry in turn.
    DelayTimes delays;
    const int first = CommonFunction::getRandomInt(45, 55);
    delays[first] = 0.4f + 0.05f * static_cast<float>(CommonFunction::getRandomInt(0, 5));
    const int second = CommonFunction::getRandomInt(70, 80);
    delays[second] = 0.35f + 0.05f * static_cast<float>(CommonFunction::getRandomInt(0, 3));
    const int third = CommonFunction::getRandomInt(90, 97);
    delays[third] = 0.5f + 0.05f * static_cast<float>(CommonFunction::getRandomInt(0, 5));
    return delays;
}

bool LoadingProgress::update(float dt) {
    if (getIsComplete()) {
        return false;
    }
    // The map iterates in ascending order, so a lower threshold's pause is used up first. A
    // remaining time of exactly 0 still absorbs a step: with 0.5 s left and steps of 0.25 s, three
    // steps are absorbed, leaving -0.25.
    for (auto& [threshold, remaining] : delayTimes) {
        if (static_cast<float>(threshold) <= progress && remaining >= 0.0f) {
            remaining -= dt;
            return false;
        }
    }
    progress = std::min(kFull, progress + kRate * dt);
    return getIsComplete();
}
