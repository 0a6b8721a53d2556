#include "tools/stagecheck/ClearRate.h"

#include <algorithm>
#include <cmath>

double ClearRate::bound(double side) const {
    if (runs <= 0) {
        return side < 0.0 ? 0.0 : 1.0;
    }
    const double n = runs;
    const double p = clears / n;
    const double z2 = kZ95 * kZ95;
    const double centre = p + z2 / (2.0 * n);
    const double spread = kZ95 * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
    return std::clamp((centre + side * spread) / (1.0 + z2 / n), 0.0, 1.0);
}

SequentialRule::Verdict SequentialRule::judge(const ClearRate& sofar) const {
    if (sofar.runs > 0 && sofar.lower() >= target) {
        return Verdict::Proven;
    }
    if (sofar.runs > 0 && sofar.upper() < target) {
        return Verdict::Refuted;
    }
    return sofar.runs >= maxRuns ? Verdict::Undecided : Verdict::Continue;
}
