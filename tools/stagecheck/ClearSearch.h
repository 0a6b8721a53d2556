#pragma once

#include <memory>
#include <vector>

#include "tools/stagecheck/RunState.h"
#include "tools/stagecheck/TouchPlan.h"

// Tuning of the search, in ticks of 1/60 s (a tick is one frame at 60 Hz, two at 120 Hz), so
// that every touch it finds sits on a frame of both rates.
struct SearchOptions {
    int tickFrames = 1;      // frames per tick at the run's rate
    int lookbackTicks = 54;  // how far before a death touches are tried
    int settleTicks = 30;    // a candidate that lives this long past the death is good enough
    int maxChildren = 8;     // candidates tried per decision before backing up
    int maxNodes = 20000;    // decisions explored before giving up
    std::vector<int> flyHolds{3, 6, 10, 15, 22, 32};  // press lengths tried in a fly area
};

struct SearchResult {
    bool cleared = false;
    TouchPlan plan;
    int frames = 0;  // frames until the run ended as cleared
    int nodes = 0;   // decisions explored
};

// Finds a touch script that clears a stage by depth-first search over decisions. At each
// decision the run goes on untouched until it would die; presses are then tried in the ticks
// before that death, each judged by how long the runner lives after it with no further touch.
// The longest-living presses are tried first, starting from the middle of their run of ticks,
// so that the found script leaves room on both sides of every touch.
class ClearSearch {
  public:
    ClearSearch(const RunState& start, SearchOptions options);
    SearchResult run();

  private:
    struct Candidate {
        int tick = 0;
        int hold = 1;   // ticks between down and up
        int score = 0;  // frame reached; higher is better
    };

    bool explore(const RunState& node, int tick);
    std::vector<Candidate> candidates(const RunState& node, int tick, int deathFrame);
    static void order(std::vector<Candidate>& list);

    const RunState& start_;
    SearchOptions options_;
    TouchPlan plan_;
    int nodes_ = 0;
    int clearFrame_ = 0;
    int maxFrames_ = 0;
};
