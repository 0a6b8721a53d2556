#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Classes/Game/Manager/TouchScript.h"
#include "Engine/Base/FrameClock.h"
#include "Engine/Base/IntervalStep.h"

class DataManager;
class HeadlessPresentation;

// The display frames of a run without a screen, stepped as the engine steps the game screen:
// each frame the presentation's motions advance by the frame's time, then DataManager::update
// runs when it is due. Two kinds:
//   fixed(dt)         every frame lasts dt seconds and updates once (plovantis-sim --dt);
//   display(H, J, S)  frames of FrameClock(H, J, S), the update through the game layer's 1/90 s
//                     step rule with the elapsed time (at 120 Hz every second frame updates).
// plovantis-sim and the stage checker both step through this, so a touch script gives the
// same run in both. Copyable: a copy continues the same frame times.
class HeadlessFrames {
  public:
    // Calls around one frame, for observers (all optional).
    class Observer {
      public:
        virtual ~Observer() = default;
        virtual void onFrame(float frameTime) { (void)frameTime; }  // before the motions
        virtual void onMotionsDone() {}                             // after them
        virtual void beforeUpdate(float elapsed) { (void)elapsed; }
        virtual void afterUpdate() {}
    };

    static HeadlessFrames fixed(double dt);
    static HeadlessFrames display(double hz, double jitter, std::uint64_t seed);

    // From the next frame on, frames of that display (the frames and time so far are kept).
    void switchToDisplay(double hz, double jitter, std::uint64_t seed);

    // Presses and releases of `events` due at the start of the next frame, from index `next`
    // on; returns the index of the first one not yet due.
    std::size_t pressDue(DataManager& manager, const std::vector<TouchEvent>& events,
                         std::size_t next) const;
    // One frame; true when it ran an update (false without one, and once the run has ended).
    bool step(DataManager& manager, HeadlessPresentation& presentation,
              Observer* observer = nullptr);

    bool isDisplay() const { return display_; }
    // Seconds: the frame time (fixed) or the display's nominal one (1/H).
    double nominalFrameTime() const { return dt_; }
    // Frames stepped so far.
    long long frames() const { return frames_; }
    // Start of the next frame, seconds: on a display the sum in double of the float frame times
    // before it; with fixed frames frames() x dt.
    double start() const { return display_ ? clock_ : static_cast<double>(frames_) * dt_; }
    // The sum in double of the float frame times so far (either kind).
    double elapsedSum() const { return clock_; }

  private:
    HeadlessFrames(double dt, bool display, FrameClock clock, double stepInterval);

    double dt_;
    bool display_;
    FrameClock displayClock_;
    IntervalStep stepRule_;
    long long frames_ = 0;
    double clock_ = 0.0;
};
