// Every shipped stage loads with the strict reader, keeps the layout rules, and cannot be
// cleared without touching.
#include <gtest/gtest.h>

#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "tools/stagecheck/ProofAnalysis.h"
#include "tools/stagecheck/RunState.h"
#include "tools/stagecheck/StageFile.h"
#include "tools/stagecheck/StageRules.h"

namespace {

std::string stagePath(int n) {
    return std::string(PLOVANTIS_SOURCE_STAGES) + "/STAGE_" + std::to_string(n) + ".txt";
}

class ShippedStage : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        setLogQuiet(true);
        SettingsStore::getInstance().setMemoryOnly(true);
    }
};

TEST_P(ShippedStage, LoadsStrictlyAndKeepsTheRules) {
    StageFile stage;
    std::string error;
    // ASSERT stops the test here, because the checks below read the stage that a failed load would
    // not have filled in.
    ASSERT_TRUE(StageFile::load(stagePath(GetParam()), GetParam(), stage, error)) << error;
    EXPECT_TRUE(StageRules::check(stage, error)) << error;
    EXPECT_EQ(stage.data.stageId, GetParam());
    EXPECT_GT(stage.data.goal.position.x, 0.0f);
}

TEST_P(ShippedStage, NoTouchRunDoesNotReachTheGoal) {
    // Each mode gets a fresh RunState, so the second replay does not start from what the first
    // left behind.
    for (int mode : {0, 1}) {
        std::unique_ptr<RunState> start =
            RunState::start(stagePath(GetParam()), GetParam(), mode, 1.0 / 60);
        const ProofAnalysis::Replay run = ProofAnalysis(*start).replay(TouchPlan{}, false);
        EXPECT_FALSE(run.cleared) << "mode " << mode;
        // Stricter than not being cleared: the run must also end to the left of the goal's x.
        EXPECT_LT(run.finalX, start->manager().getObjectsData()->goal.position.x);
    }
}

// Range leaves out its end value, so this makes stages 1 to 8. A ninth stage needs 10 here.
INSTANTIATE_TEST_SUITE_P(Stages, ShippedStage, ::testing::Range(1, 9));

}  // namespace
