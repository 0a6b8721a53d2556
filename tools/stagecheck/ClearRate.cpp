/*
 * Computes one end of the Wilson interval, chosen by the sign of `side`; with no runs it answers 0
 * or 1 before dividing by `runs`.
 */
#include "tools/stagecheck/ClearRate.h"

#include <algorithm>
#include <cmath>

double ClearRate::bound(double side, double z) const {
    if (runs <= 0) {
        return side < 0.0 ? 0.0 : 1.0;
    }
    const double n = runs;
    const double p = clears / n;
    const double z2 = z * z;
    const double centre = p + z2 / (2.0 * n);
    const double spread = z * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
    return std::clamp((centre + side * spread) / (1.0 + z2 / n), 0.0, 1.0);
}
