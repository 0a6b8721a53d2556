#pragma once

#include <vector>

#include "Classes/Game/Manager/TouchScript.h"

// One press of the controller: touchBegan before frame `down`, touchEnded before frame `up`.
// Frames count from the start of the run at the plan's frame time; down < up, and a press
// ends no later than the next one begins.
struct Press {
    int down = 0;
    int up = 1;
};

// The touches of one run, in frames of one frame rate.
struct TouchPlan {
    std::vector<Press> presses;

    // Times are frame x dt, written so that plovantis-sim applies each event before the same
    // frame (its tolerance is 1e-6 s; six decimals are well inside it).
    TouchScript toScript(double dt) const;
    // The frame before which plovantis-sim applies an event at `seconds`.
    static int frameOf(double seconds, double dt);
    static TouchPlan fromScript(const TouchScript& script, double dt);
};
