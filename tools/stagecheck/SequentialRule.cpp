/*
 * Judges a clear rate against the target, gives the run count for the next judgement, and can
 * rebuild the schedule of looks for another cap.
 */
#include "tools/stagecheck/SequentialRule.h"

#include <cmath>

SequentialRule::Verdict SequentialRule::judge(const ClearRate& sofar) const {
    if (sofar.runs > 0 && sofar.lower(stopZ) >= target) {
        return Verdict::Proven;
    }
    if (sofar.runs > 0 && sofar.upper() < target) {
        return Verdict::Refuted;
    }
    return looks.empty() || sofar.runs >= looks.back() ? Verdict::Undecided : Verdict::Continue;
}

// Relies on ascending looks, since the first one above the count is taken: 400 runs give 1000.
int SequentialRule::nextLook(int runs) const {
    for (int look : looks) {
        if (look > runs) {
            return look;
        }
    }
    return runs;
}

namespace {

// The upper-tail normal quantile of probability `tail` (0 < tail < 0.5), by bisection of the
// complementary error function: z with erfc(z / sqrt 2) / 2 = tail.
double upperQuantile(double tail) {
    double lo = 0.0;
    double hi = 10.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2.0;
        (0.5 * std::erfc(mid / std::sqrt(2.0)) > tail ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}

}  // namespace

SequentialRule SequentialRule::cappedAt(int maxRuns) {
    SequentialRule rule;
    std::vector<int> looks;
    for (int look : rule.looks) {
        if (look < maxRuns) {
            looks.push_back(look);
        }
    }
    looks.push_back(maxRuns);
    rule.looks = looks;
    // A cap of 1000 leaves the looks 400 and 1000, so each gets a tail of 0.0125 and stopZ becomes
    // about 2.24.
    rule.stopZ = upperQuantile(0.025 / static_cast<double>(looks.size()));
    return rule;
}
