/*
 * Stands in for the game screen by timing motions and the spotlight and telling the manager when
 * they end. movePlayer starts a motion, afterFrame advances it and report passes its end on. The
 * manager may start the next motion from inside that report, so the state is settled before each
 * call to it.
 */
#include "tools/sim/HeadlessPresentation.h"

#include "Classes/Game/Manager/DataManager.h"

namespace {
constexpr double kTolerance = 1e-6;  // seconds
}

void HeadlessPresentation::movePlayer(int code) {
    // The sprite plays one scripted motion at a time; a new one replaces the old.
    motion_ = Motion{};
    motion_.code = code;
    switch (code) {
        case 0:
            motion_.duration = kMovieJumpSeconds;
            break;
        case 1:
            motion_.duration = kDescendSeconds;
            break;
        case 2:
            motion_.duration = kAscendSeconds;
            break;
        case 5:
            motion_.duration = kGoalSeconds;
            break;
        default:
            return;  // walk and stay loop until replaced; nothing to report
    }
    motion_.active = true;
    motion_.startedByReport = inReport_;
}

void HeadlessPresentation::afterFrame(double dt) {
    if (!motion_.active) {
        return;
    }
    if (motion_.startedByReport) {
        // The flag costs the motion one call, whose dt belongs to the frame that ended its
        // predecessor.
        motion_.startedByReport = false;  // it advances from the end of the next frame on
        return;
    }
    motion_.elapsed += dt;
    // Three frames of 0.1 s fall just short of 0.3f widened to double; the tolerance ends the jump
    // there, not a frame later.
    if (motion_.elapsed >= motion_.duration - kTolerance) {
        const int code = motion_.code;
        // Cleared before reporting: a motion started by the report would otherwise be switched off
        // again.
        motion_.active = false;
        report(code);
    }
}

void HeadlessPresentation::report(int code) {
    // Once the run is over, an ending motion is dropped, not kept for later.
    if (!manager_ || !isStepping()) {
        return;
    }
    inReport_ = true;
    switch (code) {
        case 0:
            manager_->updateSwitchingStatus(2);
            break;
        case 1:
            manager_->updateSwitchingStatus(3);
            break;
        case 2:
            manager_->updateSwitchingStatus(5);
            break;
        case 5:
            manager_->updateEndingStatus(5);
            break;
        default:
            break;
    }
    inReport_ = false;
}

void HeadlessPresentation::showDarkLayer(const Point2D&) {
    spotActive_ = true;
    spotElapsed_ = 0.0;
    spotRadius_ = kSpotStartRadius;
}

void HeadlessPresentation::updateDarkLayer(float dt) {
    if (!spotActive_) {
        return;
    }
    spotElapsed_ += static_cast<double>(dt);
    if (spotElapsed_ >= static_cast<double>(kSpotSeconds) - kTolerance) {
        spotRadius_ = kSpotEndRadius;
        spotActive_ = false;
        if (manager_) {
            manager_->updateEndingStatus(4);  // from inside the update that reaches the end
        }
        return;
    }
    const double fraction = spotElapsed_ / static_cast<double>(kSpotSeconds);
    // Linear: after 0.75 s the radius is 360 - 310 * 0.5 = 205.
    spotRadius_ =
        static_cast<float>(static_cast<double>(kSpotStartRadius) -
                           static_cast<double>(kSpotStartRadius - kSpotEndRadius) * fraction);
}
