#pragma once

#include <string>
#include <vector>

#include "tools/stagecheck/ClearRate.h"
#include "tools/stagecheck/JitterAnalysis.h"
#include "tools/stagecheck/SequentialRule.h"
#include "tools/stagecheck/StageFile.h"
#include "tools/stagecheck/TimedPlan.h"

// What a stored replay shows at one display rate.
struct RateReport {
    double hz = 60.0;
    int clears = 0;         // jittered runs that cleared
    int seeds = 0;          // jittered runs made (seeds firstSeed on), as the rule decided
    bool proven = false;    // the lower end of the clear rate's interval reached the target
    int tightestMs = 0;     // the narrowest press window, ms (0: some press is not good)
    int tightestPress = 0;  // which press (from 1)
    int worstOffsetMs = 0;  // the largest distance of a press from its window's middle, ms
    // Smallest clearance along the unjittered run, units; infinite when none came near.
    float hazards = 0.0f;  // to a hazard
    float walls = 0.0f;    // to a wall
    double seconds = 0.0;  // length of the unjittered run

    ClearRate clearRate() const { return ClearRate{clears, seeds}; }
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
    // The constant-rate sweep: rates checked, rates played (the others made the calls of a
    // played one), and the rates that did not clear.
    int sweepRates = 0;
    int sweepPlayed = 0;
    std::vector<double> sweepFailures;

    // Every rate proven, every press centred (when `centring` is asked) and no rate of the
    // sweep failed.
    bool robust(bool centring = true) const;
    std::string toLine() const;
    static bool fromLine(const std::string& line, RobustReport& out);
    // One line of JSON; an infinite clearance is written as null.
    std::string toJson() const;
};

struct RobustCheck {
    const StageFile* stage = nullptr;
    int mode = 0;
    TimedPlan plan;
    // Jittered displays: runs at each until the clear rate's interval decides (SequentialRule).
    std::vector<double> rates{60.0, 75.0, 90.0, 120.0, 144.0, 165.0, 240.0};
    SequentialRule rule;
    std::uint64_t firstSeed = 1;
    // The press windows are measured at these rates.
    std::vector<double> windowRates{60.0, 90.0, 120.0, 144.0};
    WindowOptions windows;
    bool measureWindows = true;
    std::vector<double> sweep;  // constant rates; none: no sweep

    RobustReport run() const;
};
