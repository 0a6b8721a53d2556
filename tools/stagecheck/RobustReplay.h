#pragma once

#include <string>
#include <vector>

#include "tools/stagecheck/JitterAnalysis.h"
#include "tools/stagecheck/RateSweep.h"
#include "tools/stagecheck/StageFile.h"
#include "tools/stagecheck/TimedPlan.h"

// Finds, stores and loads the replay of a stage and mode that holds on real displays: a script
// found by the clearing search at 60 Hz, its presses moved to the middle of their jittered
// windows at every rate (then onto the middle of the windows the check measures, where they
// differ), kept when it clears with exact frame times at every one of `constantRates` and at
// least `minClears` of `seeds` jittered runs at every one of `rates`. Stored as
// "replays/STAGE_<n>_mode<m>.touches" beside the stage file.
class RobustReplay {
  public:
    RobustReplay() = delete;

    struct Settings {
        std::vector<double> rates{60.0, 75.0, 90.0, 120.0, 144.0, 165.0, 240.0};
        std::vector<double> constantRates = RateSweep::displayRates();
        double jitter = 0.1;
        int seeds = 100;
        int minClears = 99;
        int passes = 3;  // centring passes over all presses
        WindowOptions centring;
    };

    // True with a robust plan; false with the best plan found (most clears at its worst rate)
    // and a note saying how far it got.
    static bool find(const StageFile& stage, int mode, const Settings& settings, TimedPlan& out,
                     std::string& note);

    static std::string path(const StageFile& stage, int mode);
    static bool write(const StageFile& stage, int mode, const TimedPlan& plan, std::string& error);
    static bool load(const StageFile& stage, int mode, TimedPlan& plan, std::string& error);
};
