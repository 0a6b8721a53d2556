#pragma once

#include <vector>

#include "Classes/Game/Manager/TouchScript.h"
#include "tools/stagecheck/TouchPlan.h"

// One press of the controller in whole milliseconds from the start of the run: touchBegan
// before the first frame starting at or after `down`, touchEnded before the first frame
// starting at or after `up` (down < up). Whole milliseconds are exact in a touch script.
struct TimedPress {
    int down = 0;
    int up = 1;
};

// The touches of one run in time, the same on every display: a stored replay.
struct TimedPlan {
    std::vector<TimedPress> presses;

    // An event at `ms` is due before a frame starting at `frameStart` seconds (1e-6 s slack,
    // as plovantis-sim and the game apply touches).
    static bool due(int ms, double frameStart);

    TouchScript toScript() const;
    // Times rounded to whole milliseconds; a press left open ends a millisecond later.
    static TimedPlan fromScript(const TouchScript& script);
    // A plan in frames of dt, each event at its frame's start rounded to a millisecond.
    static TimedPlan fromFrames(const TouchPlan& plan, double dt);
};
