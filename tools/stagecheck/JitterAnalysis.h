#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Base/Point2D.h"
#include "tools/stagecheck/Clearance.h"
#include "tools/stagecheck/RunSnapshot.h"
#include "tools/stagecheck/RunState.h"
#include "tools/stagecheck/TimedPlan.h"

// A stored replay on real displays: runs it with jittered frame times, measures how far each
// press may move (its window) and moves presses to the middle of their windows.
//
// A press's window at a display rate is the range of shifts (whole steps of `stepMs`) around
// its time, every other press unchanged, for which at least `windowShare` of `windowSeeds`
// jittered runs get past it: the run rejoins the run with the press unmoved, clears, or is
// still going 3 s after the press. The shifts found good run on from 0 both ways. Shifts keep
// a press `gapMs` clear of its neighbours and at most `maxShiftMs` from where it was.
struct WindowOptions {
    double jitter = 0.1;
    int windowSeeds = 20;
    std::uint64_t firstSeed = 1001;
    double windowShare = 0.95;
    int stepMs = 5;
    int maxShiftMs = 250;
    int gapMs = 20;
};

// Shifts in milliseconds; lo > hi when the press as it stands is not good.
struct PressWindow {
    int lo = 1;
    int hi = 0;
    bool empty() const { return lo > hi; }
    // Width in ms: every good step stands for stepMs of time.
    int width(int stepMs) const { return empty() ? 0 : hi - lo + stepMs; }
    int offset() const { return (lo + hi) / 2; }  // from the middle, ms (0: centred)
};

class UpdateSequence;

class JitterAnalysis {
  public:
    // A run still going after this long is stopped and does not clear (seconds).
    static constexpr double kMaxRunSeconds = 400.0;

    // `start`: a run of the stage and mode that has not been stepped (any display).
    explicit JitterAnalysis(const RunState& start) : start_(start) {}

    struct Outcome {
        bool cleared = false;
        double seconds = 0.0;  // start of the frame after the last one stepped
        float finalX = 0.0f;
    };
    // Plays the plan from the start; `path` gets the runner's feet after every update,
    // `clearance` observes every update and `sequence` records the run's calls, when given.
    Outcome play(const TimedPlan& plan, const DisplaySpec& display,
                 std::vector<Point2D>* path = nullptr, Clearance* clearance = nullptr,
                 UpdateSequence* sequence = nullptr) const;
    // How many of `seeds` jittered runs (seeds firstSeed, firstSeed + 1, ...) clear.
    int clears(const TimedPlan& plan, double hz, double jitter, int seeds,
               std::uint64_t firstSeed) const;

    // The window of every press at every rate: result[press][rate].
    std::vector<std::vector<PressWindow>> windows(const TimedPlan& plan,
                                                  const std::vector<double>& rates,
                                                  const WindowOptions& options) const;
    // Moves each press, in order, to the middle of the longest range of shifts good at every
    // rate (or, when no shift is, to the one that clears most often); later presses are
    // judged with the earlier ones already moved.
    TimedPlan centre(const TimedPlan& plan, const std::vector<double>& rates,
                     const WindowOptions& options) const;

  private:
    struct Event {
        int ms;
        bool down;
    };
    // One display and seed: a run stepped to just before a press, and the reference run of the
    // plan from there on.
    struct Lane {
        std::unique_ptr<RunState> cursor;
        std::size_t applied = 0;  // events of the plan applied to the cursor
        std::vector<RunSnapshot> reference;
        int referenceBase = 0;  // frame of reference[0]
        double until = 0.0;     // seconds: the end of the reference
        bool good = false;      // the reference is not killed before its end
        int rate = 0;           // index into the rates
    };

    static std::vector<Event> events(const TimedPlan& plan);
    std::vector<Lane> lanes(const std::vector<double>& rates, const WindowOptions& options) const;
    // Steps the cursor to just before `ms`, applying the plan's events due on the way.
    static void advance(Lane& lane, const std::vector<Event>& list, int ms);
    // The reference run from the cursor on, up to `untilSeconds`.
    static void prepare(Lane& lane, const std::vector<Event>& list, double untilSeconds);
    // Whether the run with `shifted` in place of the plan clears on this lane.
    static bool trial(const Lane& lane, const std::vector<Event>& shifted, double settleSeconds);
    // Whether at least `share` of the rate's lanes still running get past press i moved by
    // `shift`; stops early once the share cannot be reached. `score`: the part that passed
    // (per mille) when it ran to the end.
    static bool good(std::vector<Lane>& all, int rate, const TimedPlan& plan, std::size_t i,
                     int shift, double share, int* score = nullptr);
    static bool fits(const TimedPlan& plan, std::size_t i, int shift, const WindowOptions& o);

    const RunState& start_;
};
