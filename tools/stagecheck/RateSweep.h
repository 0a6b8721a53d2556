#pragma once

#include <vector>

#include "tools/stagecheck/JitterAnalysis.h"
#include "tools/stagecheck/TimedPlan.h"

// A stored replay on displays of constant rate (no jitter), rate by rate. A rate whose run
// makes exactly the calls of one already played (UpdateSequence: the same updates with the
// same elapsed times, touches and motion reports between the same updates) takes that run's
// outcome without being played; every other rate is played.
class RateSweep {
  public:
    RateSweep() = delete;

    struct Rate {
        double hz = 60.0;
        bool cleared = false;
        double sameRunAs = 0.0;  // the played rate whose run this is; its own hz when played
    };
    struct Result {
        std::vector<Rate> rates;  // in the order asked
        int played = 0;           // rates that were played
        std::vector<double> failures() const;
    };

    // Every half hertz from `fromHz` to `toHz` (both whole or half hertz), and the television
    // rates 59.94 and 119.88 Hz where they fall inside, ascending. By default 50 to 240 Hz.
    static std::vector<double> displayRates(double fromHz = 50.0, double toHz = 240.0);
    static Result run(const JitterAnalysis& analysis, const TimedPlan& plan,
                      const std::vector<double>& rates);
};
