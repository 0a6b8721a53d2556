#pragma once

#include <string>
#include <vector>

#include "tools/stagecheck/JitterAnalysis.h"
#include "tools/stagecheck/StageFile.h"
#include "tools/stagecheck/TimedPlan.h"

// What a stored replay shows at one display rate.
struct RateReport {
    int hz = 60;
    int clears = 0;         // jittered runs that cleared
    int seeds = 0;          // jittered runs made
    int tightestMs = 0;     // the narrowest press window, ms (0: some press is not good)
    int tightestPress = 0;  // which press (from 1)
    int worstOffsetMs = 0;  // the largest distance of a press from its window's middle, ms
    // Smallest clearance along the unjittered run, units; infinite when none came near.
    float hazards = 0.0f;  // to a hazard
    float walls = 0.0f;    // to a wall
    double seconds = 0.0;  // length of the unjittered run
};

// The robust proof of one stage and mode: its replay on every display rate.
struct RobustReport {
    int stage = 0;
    std::string name;
    int mode = 0;
    int presses = 0;
    std::vector<RateReport> rates;
    // Every press within a tenth of its window (at least one step) of the middle of the window
    // all rates share.
    bool centred = false;
    int worstJointOffsetMs = 0;
    // Per press: its time (ms) and the shifts (ms) good at every rate; lo > hi when none is.
    std::vector<TimedPress> plan;
    std::vector<PressWindow> joint;

    // At least `minClears` clears at every rate and every press centred.
    bool robust(int minClears) const;
    std::string toLine() const;
    static bool fromLine(const std::string& line, RobustReport& out);
    // One line of JSON; an infinite clearance is written as null.
    std::string toJson() const;
};

struct RobustCheck {
    const StageFile* stage = nullptr;
    int mode = 0;
    TimedPlan plan;
    std::vector<double> rates{60.0, 90.0, 120.0, 144.0};
    int seeds = 100;
    std::uint64_t firstSeed = 1;
    WindowOptions windows;
    bool measureWindows = true;

    RobustReport run() const;
};
