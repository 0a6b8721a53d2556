/*
 * Produces a repeatable series of frame durations, spread around a nominal period by a seeded
 * generator.
 */
#include "Engine/Base/FrameClock.h"

FrameClock::FrameClock(double displayHz, double jitter, std::uint64_t seed)
    : period_(1.0 / displayHz), jitter_(jitter), seed_(seed), random_(seed) {}

FrameClock FrameClock::withPeriod(double seconds, double jitter, std::uint64_t seed) {
    // The 1.0 is a placeholder; storing the period directly avoids rounding through a reciprocal.
    FrameClock clock(1.0, jitter, seed);
    clock.period_ = seconds;
    return clock;
}

double FrameClock::next() {
    const std::uint64_t x = random_();
    ++index_;
    // Keeps the top 53 bits, which a double holds exactly, so u stays below 1. With jitter 0.1, u
    // = 0.75 gives 1.05 periods.
    const double u = static_cast<double>(x >> 11) * 0x1.0p-53;
    return period_ * (1.0 + jitter_ * (2.0 * u - 1.0));
}

void FrameClock::skip(long long count) {
    for (long long i = 0; i < count; ++i) {
        // Each skipped frame must still consume its random draw, or later frames would get other
        // durations.
        next();
    }
}
