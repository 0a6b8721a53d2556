#include "Classes/Game/Manager/HeadlessPresentation.h"

#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/PresentationCodes.h"
#include "Classes/Game/Manager/PresentationTimings.h"

namespace pt = PresentationTimings;

void HeadlessPresentation::movePlayer(int code) {
    // The sprite plays one scripted motion at a time; a new one replaces the old.
    motion_ = Motion{};
    motion_.code = code;
    switch (code) {
        case PlayerMotion::MOVIE_JUMP:
            motion_.timer = MotionTimer(pt::kMovieJumpSeconds);
            break;
        case PlayerMotion::MOVIE_DESCEND:
            motion_.timer = MotionTimer(pt::kDescendWaitSeconds, pt::kDescendSinkSeconds);
            break;
        case PlayerMotion::MOVIE_ASCEND:
            motion_.timer = MotionTimer(pt::kAscendRiseSeconds, pt::kAscendWaitSeconds);
            break;
        case PlayerMotion::MOVIE_GOAL:
            motion_.timer = MotionTimer(pt::kGoalWaitSeconds, pt::kGoalPoseSeconds);
            break;
        default:
            return;  // walk and stay loop until replaced; nothing to report
    }
    motion_.active = true;
}

void HeadlessPresentation::startRestartAscent() {
    movePlayer(PlayerMotion::MOVIE_ASCEND);
}

void HeadlessPresentation::advanceMotions(float dt) {
    if (!motion_.active) {
        return;
    }
    if (motion_.timer.advance(dt)) {
        motion_.active = false;
        report(motion_.code);  // a motion this starts first advances in the next frame
    }
}

void HeadlessPresentation::report(int code) {
    if (!manager_ || !isStepping()) {
        return;
    }
    switch (code) {
        case PlayerMotion::MOVIE_JUMP:
            manager_->updateSwitchingStatus(SwitchingStatus::JUMP);
            break;
        case PlayerMotion::MOVIE_DESCEND:
            manager_->updateSwitchingStatus(SwitchingStatus::DESCEND);
            break;
        case PlayerMotion::MOVIE_ASCEND:
            manager_->updateSwitchingStatus(SwitchingStatus::ASCEND);
            break;
        case PlayerMotion::MOVIE_GOAL:
            manager_->updateEndingStatus(EndingStatus::GOAL);
            break;
        default:
            break;
    }
}

void HeadlessPresentation::showDarkLayer(const Point2D&) {
    // The overlay covers the reference screen: its hole starts at 0.75 x 480 units.
    spot_ = SpotlightClosing(pt::kSpotStartFactor * pt::kReferenceHeight);
    spot_.scaleTo(pt::kSpotSeconds, pt::kSpotEndRadius);
    spotShown_ = true;
}

void HeadlessPresentation::updateDarkLayer(float dt) {
    if (spotShown_ && spot_.updateScale(dt) && manager_) {
        manager_->updateEndingStatus(EndingStatus::CLOSING);  // inside the update that ends it
    }
}
