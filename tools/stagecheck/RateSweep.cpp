/*
 * Plays a plan without jitter at each rate asked for, and skips rates whose run would repeat one
 * already played. Each played run leaves a recording of its calls, and later rates are checked
 * against these recordings before a new run is made.
 */
#include "tools/stagecheck/RateSweep.h"

#include <algorithm>
#include <cmath>

#include "tools/stagecheck/UpdateSequence.h"

std::vector<double> RateSweep::Result::failures() const {
    std::vector<double> out;
    for (const Rate& r : rates) {
        if (!r.cleared) {
            out.push_back(r.hz);
        }
    }
    return out;
}

std::vector<double> RateSweep::displayRates(double fromHz, double toHz) {
    std::vector<double> rates;
    // Counting whole half hertz avoids adding up rounding errors: 50 to 240 Hz counts from 100 to
    // 480, which gives 381 rates.
    for (long halfHz = std::lround(fromHz * 2.0); halfHz <= std::lround(toHz * 2.0); ++halfHz) {
        rates.push_back(static_cast<double>(halfHz) / 2.0);
    }
    for (double television : {59.94, 119.88}) {
        if (television >= fromHz && television <= toHz) {
            rates.push_back(television);
        }
    }
    // The television rates were appended at the end, so sorting puts them in their places.
    std::sort(rates.begin(), rates.end());
    return rates;
}

RateSweep::Result RateSweep::run(const JitterAnalysis& analysis, const TimedPlan& plan,
                                 const std::vector<double>& rates) {
    struct Played {
        UpdateSequence sequence;
        double hz;
        bool cleared;
    };
    std::vector<Played> played;
    Result result;
    for (double hz : rates) {
        const DisplaySpec display{hz, 0.0, 0};
        Rate rate;
        rate.hz = hz;
        const auto same = std::find_if(played.begin(), played.end(), [&](const Played& p) {
            return p.sequence.sameRunOn(display, plan, JitterAnalysis::kMaxRunSeconds);
        });
        if (same != played.end()) {
            rate.cleared = same->cleared;
            rate.sameRunAs = same->hz;
        } else {
            Played p;
            p.hz = hz;
            p.cleared = analysis.play(plan, display, nullptr, nullptr, &p.sequence).cleared;
            rate.cleared = p.cleared;
            // Only played rates enter `played`, so `sameRunAs` always names a rate that was really
            // run, never another reused one.
            rate.sameRunAs = hz;
            played.push_back(std::move(p));
            ++result.played;
        }
        result.rates.push_back(rate);
    }
    return result;
}
