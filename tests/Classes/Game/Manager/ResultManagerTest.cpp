/*
 * Checks how stage clears are counted, saved and turned into a completed set of eight stages.
 * loadData picks the mode and must come first, since the later calls work on that mode's counts:
 * mode 0 saves stage n under n, mode 1 under 10 + n. updateStageFinishCount adds a clear, saves it
 * and answers whether the set has been completed since the load. Two states are kept apart
 * throughout: hasAllFinished, which is saved and lasts, and finishAllNow, which the next load
 * clears.
 */
#include "Classes/Game/Manager/ResultManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Common/PrivateUserDefault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProgressTestSupport.h"

namespace {

using ResultManagerTest = ProgressTest;

ResultManager& results() {
    return *ResultManager::getInstance();
}

TEST_F(ResultManagerTest, LoadReadsTheModesCountsAndLogsThem) {
    // Keys 11 and 18 are stages 1 and 8 of mode 1, while key 1 is stage 1 of mode 0. The 9 stored
    // there must not show up while mode 1 is loaded.
    PrivateUserDefault::setFinishCount(11, 2);
    PrivateUserDefault::setFinishCount(18, 1);
    PrivateUserDefault::setFinishCount(1, 9);
    PrivateUserDefault::setAllFinishDone(1, true);

    LogCapture log;
    results().loadData(1);
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"void ResultManager::loadData(int)", "1: 2", "2: 0", "3: 0",
                                        "4: 0", "5: 0", "6: 0", "7: 0", "8: 1"}));
    EXPECT_EQ(results().getCurrentMode(), 1);
    EXPECT_EQ(results().getStageFinishCount(1), 2);
    EXPECT_EQ(results().getStageFinishCount(8), 1);
    EXPECT_EQ(results().getStageFinishCount(2), 0);
    // 9 and 0 lie just outside the eight stages and read as 0.
    EXPECT_EQ(results().getStageFinishCount(9), 0);
    EXPECT_EQ(results().getStageFinishCount(0), 0);
    EXPECT_TRUE(results().hasStageFinished(1));
    EXPECT_FALSE(results().hasStageFinished(2));
    EXPECT_EQ(results().getFinishStages(), 2);
    // The saved mark decides this, not the counts: only two stages have a clear. finishAllNow
    // stays false because nothing was completed after the load.
    EXPECT_TRUE(results().hasAllFinished());
    EXPECT_FALSE(results().finishAllNow());

    // Loading the other mode replaces the counts and the mark; nothing of mode 1 is left over.
    results().loadData(0);
    EXPECT_EQ(results().getStageFinishCount(1), 9);
    EXPECT_EQ(results().getStageFinishCount(8), 0);
    EXPECT_FALSE(results().hasAllFinished());
}

TEST_F(ResultManagerTest, AClearIsStoredUnderTheLoadedMode) {
    results().loadData(1);
    EXPECT_FALSE(results().updateStageFinishCount(5));
    EXPECT_FALSE(results().updateStageFinishCount(5));
    fromDisk();
    // Mode 1 and stage 5 give key 15. It is the only key written, so a clear that does not
    // complete the set leaves the all-finished mark out of the store.
    EXPECT_EQ(keysOnDisk(), std::set<std::string>{"Plovantis_FinishCount_15"});
    EXPECT_EQ(store().getIntegerForKey("Plovantis_FinishCount_15", 0), 2);
    EXPECT_EQ(results().getStageFinishCount(5), 2);
    EXPECT_EQ(results().getFinishStages(), 1);  // stages, not clears
}

TEST_F(ResultManagerTest, EighthDistinctStageCompletesTheSetUntilTheNextLoad) {
    results().loadData(0);
    for (int stage = 1; stage <= 7; ++stage) {
        EXPECT_FALSE(results().updateStageFinishCount(stage)) << stage;
    }
    // Three more clears of stage 1 bring the clears to ten but the stages to seven. A check that
    // added up clears would complete the set here.
    for (int again = 0; again < 3; ++again) {
        EXPECT_FALSE(results().updateStageFinishCount(1));
    }
    EXPECT_EQ(results().getFinishStages(), 7);
    EXPECT_FALSE(results().hasAllFinished());

    EXPECT_TRUE(results().updateStageFinishCount(8));
    EXPECT_TRUE(results().finishAllNow());
    EXPECT_TRUE(results().hasAllFinished());
    fromDisk();
    EXPECT_TRUE(store().getBoolForKey("Plovantis_AllFinishDone_0", false));
    EXPECT_FALSE(store().getBoolForKey("Plovantis_AllFinishDone_1", false));

    // A retried run before any screen reloads still reports the completed set.
    EXPECT_TRUE(results().updateStageFinishCount(4));
    EXPECT_TRUE(results().checkAllFinish());

    // The reload ends the "just completed" state but keeps the saved mark, so further clears
    // answer false from now on.
    results().loadData(0);
    EXPECT_FALSE(results().finishAllNow());
    EXPECT_TRUE(results().hasAllFinished());
    EXPECT_FALSE(results().updateStageFinishCount(2));
    EXPECT_FALSE(results().checkAllFinish());
    // One clear from the first loop and three from the second.
    EXPECT_EQ(results().getStageFinishCount(1), 4);
}

TEST_F(ResultManagerTest, ModesCompleteSeparately) {
    results().loadData(0);
    for (int stage = 1; stage <= 8; ++stage) {
        results().updateStageFinishCount(stage);
    }
    ASSERT_TRUE(results().finishAllNow());

    // Mode 1 has to start from nothing although mode 0 was completed a moment ago in the same
    // instance.
    results().loadData(1);
    EXPECT_FALSE(results().hasAllFinished());
    EXPECT_EQ(results().getFinishStages(), 0);
    for (int stage = 1; stage <= 7; ++stage) {
        EXPECT_FALSE(results().updateStageFinishCount(stage));
    }
    EXPECT_TRUE(results().updateStageFinishCount(8));
    fromDisk();
    EXPECT_TRUE(store().getBoolForKey("Plovantis_AllFinishDone_1", false));
    // Stage 8 is saved once for each mode, under 18 and under 8, and neither clear adds to the
    // other.
    EXPECT_EQ(store().getIntegerForKey("Plovantis_FinishCount_18", 0), 1);
    EXPECT_EQ(store().getIntegerForKey("Plovantis_FinishCount_8", 0), 1);
}

TEST_F(ResultManagerTest, StagesOutsideOneToEightAreLeftAlone) {
    results().loadData(0);
    // Both sides of the range are tried. Nothing may be saved for them: in mode 0 a stage number
    // is used as the key itself, so 9 or 10 would leave a stray entry.
    for (const int stage : {0, 9, -1, 10}) {
        EXPECT_FALSE(results().updateStageFinishCount(stage)) << stage;
        EXPECT_EQ(results().getStageFinishCount(stage), 0) << stage;
    }
    EXPECT_EQ(results().getFinishStages(), 0);
    EXPECT_TRUE(keysOnDisk().empty());
}

TEST_F(ResultManagerTest, SetAlreadyMarkedDoneIsNotCompletedAgain) {
    PrivateUserDefault::setAllFinishDone(1, true);
    for (int stage = 1; stage <= 7; ++stage) {
        PrivateUserDefault::setFinishCount(10 + stage, 1);
    }
    results().loadData(1);
    // This is the eighth distinct stage, yet the mark was already saved, so the completion is not
    // reported a second time.
    EXPECT_FALSE(results().updateStageFinishCount(8));
    EXPECT_FALSE(results().finishAllNow());
}

TEST_F(ResultManagerTest, CountsCompleteButNotYetMarkedAreCompletedByTheCheck) {
    for (int stage = 1; stage <= 8; ++stage) {
        PrivateUserDefault::setFinishCount(stage, 1);
    }
    results().loadData(0);
    // Loading takes the mark as saved and does not work it out from the counts. checkAllFinish
    // does that, then saves the mark.
    EXPECT_FALSE(results().hasAllFinished());
    EXPECT_TRUE(results().checkAllFinish());
    fromDisk();
    EXPECT_TRUE(store().getBoolForKey("Plovantis_AllFinishDone_0", false));
}

}  // namespace
