// The checker's model of a real display: runs as plovantis-sim runs them with the same frame
// clock, touch times in whole milliseconds, press windows, and the clearance measure.
#include <gtest/gtest.h>

#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "tools/sim/SimRunner.h"
#include "tools/stagecheck/Clearance.h"
#include "tools/stagecheck/JitterAnalysis.h"
#include "tools/stagecheck/RobustReplay.h"
#include "tools/stagecheck/StageFile.h"

namespace {

std::string stagePath(int n) {
    return std::string(PLOVANTIS_SOURCE_STAGES) + "/STAGE_" + std::to_string(n) + ".txt";
}

class JitterAnalysisTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogQuiet(true);
        SettingsStore::getInstance().setMemoryOnly(true);
        std::string error;
        ASSERT_TRUE(StageFile::load(stagePath(1), 1, stage_, error)) << error;
        ASSERT_TRUE(RobustReplay::load(stage_, 0, plan_, error)) << error;
        ASSERT_FALSE(plan_.presses.empty());
        start_ = RunState::start(stage_.path, 1, 0, 1.0 / 60.0);
    }
    StageFile stage_;
    TimedPlan plan_;
    std::unique_ptr<RunState> start_;
};

TEST(TimedPlan, KeepsWholeMillisecondsThroughAScriptAndAppliesThemAsTheSimulationDoes) {
    TimedPlan plan;
    plan.presses = {{3305, 3322}, {4000, 4400}};
    const TimedPlan back = TimedPlan::fromScript(plan.toScript());
    ASSERT_EQ(back.presses.size(), 2u);
    EXPECT_EQ(back.presses[1].down, 4000);
    EXPECT_EQ(back.presses[1].up, 4400);
    EXPECT_EQ(plan.toScript().toText().find("3.305000 down"), 0u);
    EXPECT_TRUE(TimedPlan::due(3305, 3.3049995));  // within 1e-6 s
    EXPECT_FALSE(TimedPlan::due(3305, 3.304998));
    // Frames of a fixed-rate plan land on the same frames again.
    TouchPlan frames;
    frames.presses = {{200, 201}};
    const TimedPlan timed = TimedPlan::fromFrames(frames, 1.0 / 60.0);
    EXPECT_EQ(timed.presses[0].down, 3333);
    EXPECT_TRUE(TimedPlan::due(timed.presses[0].down, 200 / 60.0));
    EXPECT_FALSE(TimedPlan::due(timed.presses[0].down, 199 / 60.0));
}

TEST_F(JitterAnalysisTest, PlaysAReplayExactlyAsTheSimulationDoesOnTheSameDisplay) {
    for (double hz : {60.0, 144.0}) {
        const JitterAnalysis::Outcome mine =
            JitterAnalysis(*start_).play(plan_, DisplaySpec{hz, 0.1, 7});
        SimOptions options;
        options.stageFile = stage_.path;
        options.stage = 1;
        options.displayHz = hz;
        options.jitter = 0.1;
        options.seed = 7;
        options.touches = plan_.toScript();
        const RunSummary sim = SimRunner::run(options);
        EXPECT_EQ(mine.cleared, sim.outcome == RunSummary::Outcome::Cleared) << hz;
        EXPECT_EQ(mine.finalX, sim.finalX) << hz;
        EXPECT_DOUBLE_EQ(mine.seconds, sim.seconds) << hz;
    }
}

TEST_F(JitterAnalysisTest, WindowsHoldThePressAndEndWhereMovedPressesFail) {
    WindowOptions options;
    options.windowSeeds = 6;
    const JitterAnalysis analysis(*start_);
    const auto windows = analysis.windows(plan_, {60.0}, options);
    ASSERT_EQ(windows.size(), plan_.presses.size());
    const PressWindow& first = windows[0][0];
    ASSERT_FALSE(first.empty());
    EXPECT_LE(first.lo, 0);
    EXPECT_GE(first.hi, 0);
    EXPECT_GT(first.width(options.stepMs), 50);  // a jump in the first area is easy to time
    // Moving the first press well past its window loses the run on every display.
    if (first.hi + 100 < plan_.presses[1].down - plan_.presses[0].up) {
        TimedPlan late = plan_;
        late.presses[0].down += first.hi + 100;
        late.presses[0].up += first.hi + 100;
        EXPECT_LT(analysis.clears(late, 60.0, 0.1, 6, options.firstSeed), 6);
    }
}

TEST(Clearance, MeasuresTheKillTestsMargin) {
    PlayerData p;
    p.bodyBack = 2.8f;
    p.bodyFront = 10.0f;
    p.bodyHeight = 24.0f;
    p.positionX = 90.0f;
    p.positionY = 195.0f;
    // A spike at (100, 200): probe (93.6, 207), distance about 9.5 against 16.65: a kill.
    EXPECT_NEAR(Clearance::hazardMargin(Point2D(100.0f, 200.0f), 21.0f, 20.0f, p),
                std::hypot(6.4f, 7.0f) - 16.65f, 1e-4f);
    // Feet at 211: the spike lies wholly below, 0.75 units under the feet.
    p.positionY = 211.0f;
    EXPECT_NEAR(Clearance::hazardMargin(Point2D(100.0f, 200.0f), 21.0f, 20.0f, p), 0.75f, 1e-4f);
}

}  // namespace
