// The constant-rate sweep: a rate takes the run of another only when their calls into the
// simulation are the same, and a replay that loses at one rate is reported at that rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Game/Manager/TouchScript.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "tools/stagecheck/JitterAnalysis.h"
#include "tools/stagecheck/RateSweep.h"
#include "tools/stagecheck/RobustReplay.h"
#include "tools/stagecheck/StageFile.h"
#include "tools/stagecheck/UpdateSequence.h"

namespace {

struct Loaded {
    StageFile stage;
    std::unique_ptr<RunState> start;
};

Loaded load(int number, int mode) {
    setLogQuiet(true);
    SettingsStore::getInstance().setMemoryOnly(true);
    Loaded out;
    std::string error;
    const std::string path =
        std::string(PLOVANTIS_SOURCE_STAGES) + "/STAGE_" + std::to_string(number) + ".txt";
    EXPECT_TRUE(StageFile::load(path, number, out.stage, error)) << error;
    out.start = RunState::start(out.stage.path, number, mode, 1.0 / 60.0);
    return out;
}

struct Played {
    double hz;
    UpdateSequence sequence;
    JitterAnalysis::Outcome outcome;
    std::vector<Point2D> path;  // the runner's feet after every update
};

std::vector<Played> playAll(const JitterAnalysis& analysis, const TimedPlan& plan,
                            const std::vector<double>& rates) {
    std::vector<Played> all(rates.size());
    for (std::size_t i = 0; i < rates.size(); ++i) {
        all[i].hz = rates[i];
        all[i].outcome = analysis.play(plan, DisplaySpec{rates[i], 0.0, 0}, &all[i].path, nullptr,
                                       &all[i].sequence);
        EXPECT_TRUE(all[i].sequence.complete()) << rates[i] << " Hz";
    }
    return all;
}

// Field by field, not through the type's own comparison, which is what is under test.
bool sameCalls(const UpdateSequence& a, const UpdateSequence& b) {
    if (a.calls().size() != b.calls().size() || a.effects().size() != b.effects().size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.calls().size(); ++i) {
        if (a.calls()[i].kind != b.calls()[i].kind || a.calls()[i].value != b.calls()[i].value) {
            return false;
        }
    }
    for (std::size_t i = 0; i < a.effects().size(); ++i) {
        if (a.effects()[i].call != b.effects()[i].call ||
            a.effects()[i].code != b.effects()[i].code) {
            return false;
        }
    }
    return true;
}

// Every pair of rates: one takes the other's run exactly when both runs, played in full, made
// the same calls, and then the two runs are the same update for update.
int checkPairs(const std::vector<Played>& all, const TimedPlan& plan) {
    int merged = 0;
    for (const Played& a : all) {
        for (const Played& b : all) {
            const bool same = a.sequence.sameRunOn(DisplaySpec{b.hz, 0.0, 0}, plan,
                                                   JitterAnalysis::kMaxRunSeconds);
            EXPECT_EQ(same, sameCalls(a.sequence, b.sequence)) << a.hz << " and " << b.hz << " Hz";
            if (same && a.hz != b.hz) {
                ++merged;
                EXPECT_EQ(a.outcome.cleared, b.outcome.cleared) << a.hz << " and " << b.hz;
                EXPECT_EQ(a.path, b.path) << a.hz << " and " << b.hz << " Hz";
            }
        }
    }
    return merged;
}

std::vector<double> halfHertz(double from, double to) {
    return RateSweep::displayRates(from, to);
}

const Played& at(const std::vector<Played>& all, double hz) {
    for (const Played& p : all) {
        if (p.hz == hz) {
            return p;
        }
    }
    ADD_FAILURE() << hz << " Hz was not played";
    return all.front();
}

// Without touches, a constant 146 Hz display sums each pair of its frames into the update
// 73 Hz makes, and nothing else tells them apart: one run. Every other pair of the 161 rates
// from 70 to 150 Hz is merged only if its calls are the same.
TEST(UpdateSequence, MergesOnlyRatesWhoseCallsAreTheSame) {
    const Loaded stage = load(1, 0);
    const JitterAnalysis analysis(*stage.start);
    const TimedPlan untouched;
    const std::vector<Played> all = playAll(analysis, untouched, halfHertz(70.0, 150.0));
    EXPECT_GT(checkPairs(all, untouched), 0);
    EXPECT_TRUE(at(all, 73.0).sequence.sameRunOn(DisplaySpec{146.0, 0.0, 0}, untouched,
                                                 JitterAnalysis::kMaxRunSeconds));
}

// With the stored replay the same two rates differ: a touch lands before the update that
// covers it on 146 Hz up to half a 73 Hz frame earlier than on 73 Hz. Never merged.
TEST(UpdateSequence, TellsApartRatesWhoseTouchesLandBetweenOtherUpdates) {
    const Loaded stage = load(1, 0);
    const JitterAnalysis analysis(*stage.start);
    TimedPlan replay;
    std::string error;
    ASSERT_TRUE(RobustReplay::load(stage.stage, 0, replay, error)) << error;
    const std::vector<double> rates = {59.0,  59.94,  60.0,  72.0,  73.0,  90.0,  100.0,
                                       118.0, 119.88, 120.0, 144.0, 146.0, 180.0, 240.0};
    const std::vector<Played> all = playAll(analysis, replay, rates);
    checkPairs(all, replay);
    EXPECT_FALSE(sameCalls(at(all, 73.0).sequence, at(all, 146.0).sequence));
    EXPECT_FALSE(at(all, 73.0).sequence.sameRunOn(DisplaySpec{146.0, 0.0, 0}, replay,
                                                  JitterAnalysis::kMaxRunSeconds));
}

// Stage 7 Extreme's replay as it was before two of its presses moved loses at a constant
// 123.5 Hz and at no rate around it: the sweep says so, and each rate's verdict is the one a
// run of its own gives.
TEST(RateSweep, ReportsTheRateABrokenReplayLosesAt) {
    const Loaded stage = load(7, 1);
    const JitterAnalysis analysis(*stage.start);
    std::string problem;
    const std::optional<TouchScript> script =
        TouchScript::load(std::string(PLOVANTIS_FIXTURES) + "/STAGE_7_mode1_late.touches", problem);
    ASSERT_TRUE(script) << problem;
    const TimedPlan late = TimedPlan::fromScript(*script);
    const std::vector<double> rates = halfHertz(122.0, 125.0);
    const RateSweep::Result result = RateSweep::run(analysis, late, rates);
    ASSERT_EQ(result.rates.size(), rates.size());
    EXPECT_EQ(result.failures(), std::vector<double>{123.5});
    for (const RateSweep::Rate& r : result.rates) {
        EXPECT_EQ(r.cleared, analysis.play(late, DisplaySpec{r.hz, 0.0, 0}).cleared) << r.hz;
    }
    // The stored replay clears at all of them.
    TimedPlan stored;
    ASSERT_TRUE(RobustReplay::load(stage.stage, 1, stored, problem)) << problem;
    EXPECT_TRUE(RateSweep::run(analysis, stored, rates).failures().empty());
}

TEST(RateSweep, CoversEveryHalfHertzFromFiftyToTwoHundredFortyAndTheTelevisionRates) {
    const std::vector<double> rates = RateSweep::displayRates();
    ASSERT_EQ(rates.size(), 383u);
    EXPECT_EQ(rates.front(), 50.0);
    EXPECT_EQ(rates.back(), 240.0);
    EXPECT_EQ(std::count(rates.begin(), rates.end(), 59.94), 1);
    EXPECT_EQ(std::count(rates.begin(), rates.end(), 119.88), 1);
    EXPECT_EQ(std::count(rates.begin(), rates.end(), 123.5), 1);
    EXPECT_TRUE(std::is_sorted(rates.begin(), rates.end()));
}

}  // namespace
