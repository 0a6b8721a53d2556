#include "Classes/Scenes/LoadingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "Classes/Common/CommonFunction.h"

namespace {

// Steps of `dt` until the count completes; the seconds it took.
float secondsToComplete(LoadingProgress& progress, float dt) {
    int steps = 0;
    while (!progress.update(dt)) {
        ++steps;
        if (steps > 100000) {
            ADD_FAILURE() << "the count never completes";
            break;
        }
    }
    return static_cast<float>(steps + 1) * dt;
}

TEST(LoadingProgressTest, WithoutPausesTheCountTakesFourSeconds) {
    LoadingProgress progress;
    EXPECT_NEAR(secondsToComplete(progress, 1.0f / 90.0f), 4.0f, 1.5f / 90.0f);
    EXPECT_EQ(progress.getShownPercent(), 100);
}

// The count's duration for chosen pause plans: 4 s plus the pauses (each pause also takes the
// one step that finds it at or below zero), never above 100.
struct PlanCase {
    const char* name;
    LoadingProgress::DelayTimes delays;
    float seconds;
};

class LoadingPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(LoadingPlanTest, PausesAddTheirLength) {
    const PlanCase& c = GetParam();
    LoadingProgress progress(c.delays);
    const float dt = 1.0f / 90.0f;
    float shownMax = 0.0f;
    int steps = 0;
    while (!progress.update(dt)) {
        shownMax = std::max(shownMax, progress.getProgress());
        ++steps;
        ASSERT_LT(steps, 100000);
    }
    EXPECT_NEAR(static_cast<float>(steps + 1) * dt, c.seconds, 5.0f * dt);
    EXPECT_LE(shownMax, 100.0f);
    EXPECT_EQ(progress.getProgress(), 100.0f);
    EXPECT_FALSE(progress.update(dt)) << "reports completion once";
}

INSTANTIATE_TEST_SUITE_P(
    Plans, LoadingPlanTest,
    ::testing::Values(PlanCase{"Shortest", {{45, 0.4f}, {70, 0.35f}, {90, 0.5f}}, 5.25f},
                      PlanCase{"Longest", {{54, 0.6f}, {79, 0.45f}, {96, 0.7f}}, 5.75f},
                      PlanCase{"OnePause", {{50, 1.0f}}, 5.0f},
                      PlanCase{"ThresholdAtOneHundredNeverPauses", {{100, 1.0f}}, 4.0f}),
    [](const ::testing::TestParamInfo<PlanCase>& param) { return std::string(param.param.name); });

// A step that reaches 100 ends the count although a threshold passed in the same step has
// not paused yet.
TEST(LoadingProgressTest, AStepReachingOneHundredEndsAtOnce) {
    LoadingProgress progress({{95, 0.5f}});
    for (int i = 0; i < 38; ++i) {  // 38 steps of 0.1 s: 95 %
        progress.update(0.1f);
    }
    ASSERT_FLOAT_EQ(progress.getProgress(), 95.0f);
    progress.update(0.1f);  // the pause at 95 absorbs this one
    EXPECT_FLOAT_EQ(progress.getProgress(), 95.0f);

    LoadingProgress jump({{96, 0.5f}});
    for (int i = 0; i < 38; ++i) {
        jump.update(0.1f);
    }
    EXPECT_TRUE(jump.update(1.0f)) << "95 + 25 passes 96 and reaches 100 in one step";
    EXPECT_EQ(jump.getShownPercent(), 100);
}

// A large step past a threshold that stays below 100 still pauses on the next step.
TEST(LoadingProgressTest, AThresholdPassedByALargeStepPausesNext) {
    LoadingProgress progress({{50, 0.5f}});
    progress.update(1.9f);  // 47.5
    progress.update(0.2f);  // 52.5, past 50
    const float before = progress.getProgress();
    progress.update(0.1f);
    EXPECT_FLOAT_EQ(progress.getProgress(), before);
}

// The random plan, for many seeds: thresholds in their ranges, pauses in 0.05 s steps, and
// both ends of every range drawn.
TEST(LoadingProgressTest, TheRandomPlanStaysInItsRanges) {
    std::mt19937 random(7);
    CommonFunction::setRandomSource([&random] { return static_cast<std::uint32_t>(random()); });
    const int ranges[3][2] = {{45, 54}, {70, 79}, {90, 96}};
    const float pauses[3][2] = {{0.4f, 0.6f}, {0.35f, 0.45f}, {0.5f, 0.7f}};
    int seenRanges[3][2] = {{100, 0}, {100, 0}, {100, 0}};
    float seenPauses[3][2] = {{10.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 0.0f}};
    for (int n = 0; n < 200; ++n) {
        const auto delays = LoadingProgress::randomDelayTimes();
        ASSERT_EQ(delays.size(), 3u);
        auto it = delays.begin();
        for (int i = 0; i < 3; ++i, ++it) {
            EXPECT_GE(it->first, ranges[i][0]);
            EXPECT_LE(it->first, ranges[i][1]);
            EXPECT_GE(it->second, pauses[i][0] - 1e-5f);
            EXPECT_LE(it->second, pauses[i][1] + 1e-5f);
            const float steps = (it->second - pauses[i][0]) / 0.05f;
            EXPECT_NEAR(steps, std::round(steps), 1e-3f);
            seenRanges[i][0] = std::min(seenRanges[i][0], it->first);
            seenRanges[i][1] = std::max(seenRanges[i][1], it->first);
            seenPauses[i][0] = std::min(seenPauses[i][0], it->second);
            seenPauses[i][1] = std::max(seenPauses[i][1], it->second);
        }
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seenRanges[i][0], ranges[i][0]) << "entry " << i;
        EXPECT_EQ(seenRanges[i][1], ranges[i][1]) << "entry " << i;
        EXPECT_NEAR(seenPauses[i][0], pauses[i][0], 1e-5f) << "entry " << i;
        EXPECT_NEAR(seenPauses[i][1], pauses[i][1], 1e-5f) << "entry " << i;
    }
    CommonFunction::setRandomSource({});
}

}  // namespace
