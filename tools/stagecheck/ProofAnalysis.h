#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Base/Point2D.h"
#include "tools/stagecheck/RunState.h"
#include "tools/stagecheck/TouchPlan.h"

// Measures a run: replays of a plan (with the runner's path), the timing window of each press,
// how far an untouched run gets and how far random touching gets.
class ProofAnalysis {
  public:
    explicit ProofAnalysis(const RunState& start) : start_(start) {}

    struct Replay {
        bool cleared = false;
        int frames = 0;
        float finalX = 0.0f;
        std::vector<Point2D> path;  // runner's feet, course units, one point per frame
    };
    Replay replay(const TouchPlan& plan, bool keepPath) const;

    // For every press: how many frames it may start at (the found one included, later ones
    // counted while the run still clears with every other press unchanged), up to
    // 2 x maxShift + 1. The tightest is the smallest of them; -1 for a plan without presses.
    std::vector<int> windows(const TouchPlan& plan, int maxShift) const;

    float noTouchX() const;
    // Median x reached by `runs` runs of random presses (gaps 0.1 to 1.2 s, presses 0.03 to
    // 0.5 s), reproducible from the seed.
    float randomMedianX(int runs, std::uint32_t seed) const;

  private:
    struct Event {
        int frame;
        bool down;
    };
    static std::vector<Event> events(const TouchPlan& plan);
    // Steps `run` to the end applying the events from `next` on; stops early, answering true,
    // when it matches the reference run at a frame after `convergeAfter`.
    bool finish(RunState& run, const std::vector<Event>& list, std::size_t next,
                int convergeAfter) const;
    struct Snapshot {
        PlayerData player;
        int springs = 0;
        int movieStatus = 0;
        bool inMovie = false;
    };
    static Snapshot snapshot(const RunState& run);
    static bool same(const Snapshot& a, const Snapshot& b);

    const RunState& start_;
    mutable std::vector<Snapshot> reference_;
};
