/*
 * Checks when a finished run earns a reward and what is remembered between runs. needRewardShown
 * wants more trials than the minimum, an area above 0, a best record and a run that was not
 * cleared. The minimum is 5 until the trials first exceed it; getMinTrials then saves that fact
 * and answers 0 from the next call on. Asking therefore changes saved state, even when the answer
 * is no. initData resets the run's values, so it has to come before the setters.
 */
#include "Classes/Game/Manager/RewardManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Common/PrivateUserDefault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProgressTestSupport.h"

namespace {

using RewardManagerTest = ProgressTest;

RewardManager& reward() {
    return *RewardManager::getInstance();
}

// A fresh run counts as cleared, which by itself rules out a reward until setHasCleared(false) is
// called.
void expectInitial(const RewardManager& r) {
    EXPECT_EQ(r.getTrials(), 0);
    EXPECT_EQ(r.getArea(), 0);
    EXPECT_FALSE(r.getIsBestRecord());
    EXPECT_TRUE(r.getHasCleared());
    EXPECT_FALSE(r.getIsRestart());
}

TEST_F(RewardManagerTest, StartsAndResetsToNoReward) {
    // Deleting the shared instance makes the next getInstance() build a new one, so this sees the
    // constructor's values and not those left by an earlier test.
    delete RewardManager::getInstance();
    expectInitial(reward());

    reward().setTrials(9);
    reward().setArea(2);
    reward().setIsBestRecord(true);
    reward().setHasCleared(false);
    // Neither argument shows up in the values checked: trials and area go back to 0 whatever is
    // passed.
    reward().initData(3, 1);
    expectInitial(reward());
}

TEST_F(RewardManagerTest, AreaCountsBordersPassed) {
    reward().initData(1, 0);
    reward().incrementArea();
    EXPECT_EQ(reward().getArea(), 1);
    // Passing a border also marks the run as a restart, a flag that initData had cleared.
    EXPECT_TRUE(reward().getIsRestart());
    reward().setArea(2);
    reward().incrementArea();
    EXPECT_EQ(reward().getArea(), 3);
}

TEST_F(RewardManagerTest, MinimumTrialsDropsToZeroOncePassed) {
    reward().initData(1, 0);
    // Exactly 5 does not pass the minimum, so nothing is saved yet.
    reward().setTrials(5);
    EXPECT_EQ(reward().getMinTrials(), 5);
    fromDisk();
    EXPECT_FALSE(store().getBoolForKey("Plovantis_InitialReward", false));

    reward().setTrials(6);
    EXPECT_EQ(reward().getMinTrials(), 5);  // the call that passes it still answers 5
    fromDisk();
    EXPECT_TRUE(store().getBoolForKey("Plovantis_InitialReward", false));
    EXPECT_EQ(reward().getMinTrials(), 0);
    // The saved mark decides, not the present number of trials: going back to 0 trials does not
    // bring the 5 back.
    reward().setTrials(0);
    EXPECT_EQ(reward().getMinTrials(), 0);
}

struct RewardCase {
    const char* name;
    bool thresholdPassed;  // stored "InitialReward" before the question
    int trials;
    int area;
    bool isBestRecord;
    bool hasCleared;
    bool shown;
    bool thresholdPassedAfter;
};

void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

// In the first five rows the minimum is still 5, so 5 trials fail and 6 pass. In the rest it is 0,
// so 1 trial is enough and 0 is not. Rows with 6 trials and no reward still expect the mark to be
// saved, because the minimum is looked up whatever the other conditions say.
const RewardCase kRewards[] = {
    {"fiveTrialsNeverEnough", false, 5, 1, true, false, false, false},
    {"sixTrialsEnough", false, 6, 1, true, false, true, true},
    {"sixTrialsNoAreaStillPassesThreshold", false, 6, 0, true, false, false, true},
    {"sixTrialsNoRecordStillPassesThreshold", false, 6, 1, false, false, false, true},
    {"sixTrialsClearedStillPassesThreshold", false, 6, 1, true, true, false, true},
    {"afterThresholdOneTrial", true, 1, 1, true, false, true, true},
    {"afterThresholdLaterArea", true, 1, 3, true, false, true, true},
    {"afterThresholdNoTrial", true, 0, 1, true, false, false, true},
    {"afterThresholdFromTheStart", true, 1, 0, true, false, false, true},
    {"afterThresholdNegativeArea", true, 4, -1, true, false, false, true},
    {"afterThresholdNoRecord", true, 4, 1, false, false, false, true},
    {"afterThresholdCleared", true, 4, 1, true, true, false, true},
};

class RewardShownTest : public ProgressTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardShownTest, Decision) {
    const RewardCase& c = GetParam();
    if (c.thresholdPassed) {
        // Saved before the question, as needRewardShown reads the mark when it picks the minimum.
        PrivateUserDefault::setInitialReward(true);
    }
    reward().initData(2, 0);
    reward().setHasCleared(c.hasCleared);
    reward().setArea(c.area);
    reward().setIsBestRecord(c.isBestRecord);
    reward().setTrials(c.trials);
    EXPECT_EQ(reward().needRewardShown(), c.shown);
    fromDisk();
    EXPECT_EQ(PrivateUserDefault::getInitialReward(), c.thresholdPassedAfter);
}

INSTANTIATE_TEST_SUITE_P(Runs, RewardShownTest, testing::ValuesIn(kRewards),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RewardManagerTest, DecisionIsLogged) {
    reward().initData(2, 0);
    reward().setTrials(6);
    reward().setArea(1);
    reward().setIsBestRecord(true);
    reward().setHasCleared(false);
    LogCapture log;
    EXPECT_TRUE(reward().needRewardShown());
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "min trials : 5", "trials : 6, areaID : 1, isBestRecord : 1, hasCleared : 0"}));
    // The same 6 trials are now logged against a minimum of 0, since the first question passed the
    // 5.
    log.clear();
    reward().setHasCleared(true);
    EXPECT_FALSE(reward().needRewardShown());
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{
                  "min trials : 0", "trials : 6, areaID : 1, isBestRecord : 1, hasCleared : 1"}));
}

}  // namespace
