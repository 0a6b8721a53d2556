#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/stagecheck/RunState.h"
#include "tools/stagecheck/ScriptedMotion.h"
#include "tools/stagecheck/TimedPlan.h"

// The calls a run makes into the simulation, in order: touches, the reports of the runner's
// scripted motions, and the updates with their elapsed time (the float's bits). The simulation
// is deterministic in its calls, so two displays whose runs make the same calls run the same
// run, whatever their frames: a constant 146 Hz display whose touches land between the same
// updates as on 73 Hz gives the 73 Hz run, since its pairs of frames sum to the same update.
//
// A recording keeps a reference run's calls and the motions the simulation started in them.
// Another display is proven to give the same run by stepping only its clock: its frames, the
// plan's touches, the motions (timed as the headless presentation times them) that the
// reference run started at the same call, and the update rule; every call must match the
// reference's up to the one that ended it. Nothing is assumed of the rates: a display whose
// calls differ anywhere is a run of its own.
class UpdateSequence {
  public:
    enum class Kind : std::uint8_t { Down, Up, Report, Update };
    struct Call {
        Kind kind = Kind::Update;
        std::uint32_t value = 0;  // Report: the motion's code; Update: the elapsed float's bits
        bool operator==(const Call& o) const { return kind == o.kind && value == o.value; }
    };
    // What the simulation did inside call `call`: started scripted motion `code`, or stopped
    // the run (code kEnded).
    struct Effect {
        std::size_t call = 0;
        int code = 0;
    };
    static constexpr int kEnded = -1;

    const std::vector<Call>& calls() const { return calls_; }
    const std::vector<Effect>& effects() const { return effects_; }
    // True when the run ended (cleared or lost) and every motion end the model timed showed up
    // in the run as it did: only then does the recording speak for other displays.
    bool complete() const { return ended_ && consistent_; }

    // Whether `display` makes exactly these calls with `plan`; its frames are counted up to
    // `maxSeconds`.
    bool sameRunOn(const DisplaySpec& display, const TimedPlan& plan, double maxSeconds) const;

    // The recording side, called by a RunState that records into this (RunState::record).
    // `inMotionPhase`: inside a frame's action phase, where only a motion's report calls in.
    void onFrame(float frameTime);  // before the frame's motions advance
    void onCall(Kind kind, std::uint32_t value);
    void onMotion(int code, bool inMotionPhase);  // the simulation started a scripted motion
    void onEnded(bool inMotionPhase);             // the run stopped being stepped in the last call
    static std::uint32_t elapsedBits(float elapsed);

  private:
    std::vector<Call> calls_;
    std::vector<Effect> effects_;
    bool ended_ = false;
    bool consistent_ = true;
    ScriptedMotion motion_;  // the presentation's motion as the model times it
    bool reported_ = false;  // the model reported a motion's end in this frame
};
