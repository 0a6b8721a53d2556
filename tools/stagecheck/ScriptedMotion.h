#pragma once

#include "Classes/Game/Manager/MotionTimer.h"
#include "Classes/Game/Manager/PresentationCodes.h"
#include "Classes/Game/Manager/PresentationTimings.h"

// The timing of the runner's scripted motions as the headless presentation plays them: one at
// a time, a new one replacing the old; the ends of the pipe jump, the descent, the ascent and
// the goal pose are reported, on the display frame whose time completes the motion's phases.
// A motion started during a frame first advances in the next frame. UpdateSequence steps it
// beside a display's clock to know where those reports fall among the updates.
class ScriptedMotion {
  public:
    void start(int code) {
        namespace pt = PresentationTimings;
        code_ = code;
        active_ = true;
        switch (code) {
            case PlayerMotion::MOVIE_JUMP:
                timer_ = MotionTimer(pt::kMovieJumpSeconds);
                break;
            case PlayerMotion::MOVIE_DESCEND:
                timer_ = MotionTimer(pt::kDescendWaitSeconds, pt::kDescendSinkSeconds);
                break;
            case PlayerMotion::MOVIE_ASCEND:
                timer_ = MotionTimer(pt::kAscendRiseSeconds, pt::kAscendWaitSeconds);
                break;
            case PlayerMotion::MOVIE_GOAL:
                timer_ = MotionTimer(pt::kGoalWaitSeconds, pt::kGoalPoseSeconds);
                break;
            default:
                active_ = false;  // walk and stay loop until replaced; nothing is reported
                break;
        }
    }
    // One display frame's action phase; true when a motion ends in it (its code in `code`).
    bool advance(float frameTime, int& code) {
        if (!active_ || !timer_.advance(frameTime)) {
            return false;
        }
        active_ = false;
        code = code_;
        return true;
    }

  private:
    MotionTimer timer_;
    int code_ = -1;
    bool active_ = false;
};
