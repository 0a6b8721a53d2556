#pragma once

#include <string>
#include <vector>

#include "Engine/Base/Point2D.h"
#include "tools/stagecheck/StageFile.h"
#include "tools/stagecheck/TouchPlan.h"

// The proof for one stage, mode and frame rate: a clearing script found by search, and the
// measures reported with it.
struct ProofResult {
    int stage = 0;
    std::string name;
    int mode = 0;
    int hz = 60;
    bool cleared = false;
    double seconds = 0.0;  // from the start of the run to the end of the clearing run
    TouchPlan plan;        // in frames of this rate
    int window = -1;       // tightest timing window, frames; -1 when not measured or no press
    float noTouchX = 0.0f;
    float randomMedianX = 0.0f;
    int nodes = 0;
    double wallSeconds = 0.0;
    std::vector<Point2D> path;  // runner's feet along the clearing run, when asked for
    std::vector<int> windows;   // per press, when details are asked for
    std::vector<float> pressX;  // runner x at each press, when details are asked for

    std::string toJson() const;
};

struct ProofJob {
    const StageFile* stage = nullptr;
    int mode = 0;
    int hz = 60;
    bool measureWindows = true;
    bool keepPath = false;
    bool details = false;  // keep the window and the runner x of every press
    int randomRuns = 100;

    ProofResult run() const;
};
