// What the game screen tells the platform about a run: at its end the clear tracking, the
// review popup, the leaderboard score and the achievement (none of the score in the Extreme
// mode), and at its entry the start tracking and the retry interstitial.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Native/AdInterstitialUtil.h"
#include "tests/Classes/Game/Layers/GameScreenFixture.h"
#include "tests/support/LogCapture.h"

namespace game::test {
namespace {

struct BookingCase {
    const char* name;
    int mode;
    int stage;
    bool cleared;
    int trialsBefore;                // finished runs of the stage before this one
    int clearsBefore;                // clears of the stage in this mode before this one
    float percentage;                // the meter when the run ends
    std::vector<std::string> calls;  // the platform calls of the end, in order
    const char* scoreLog;
};

// Failure messages name the case, not its bytes.
void PrintTo(const BookingCase& c, std::ostream* os) {
    *os << c.name;
}

class EndOfRun : public GameScreenTest, public testing::WithParamInterface<BookingCase> {};

TEST_P(EndOfRun, TellsThePlatformWhatTheRunWasWorth) {
    const BookingCase& c = GetParam();
    PrivateUserDefault::setStageTrials(c.stage, c.trialsBefore);
    PrivateUserDefault::setFinishCount(c.mode * 10 + c.stage, c.clearsBefore);
    GameScene* screen = open(c.stage, c.mode);
    ASSERT_NE(screen, nullptr);
    start();
    screen->updatePercentage(c.percentage);
    native_.calls.clear();
    LogCapture log;
    screen->endGame(c.cleared);
    EXPECT_EQ(native_.calls, c.calls);
    EXPECT_TRUE(log.contains(c.scoreLog)) << "no \"" << c.scoreLog << "\" in the log";
    EXPECT_EQ(PrivateUserDefault::getStageTrials(c.stage), c.trialsBefore + 1);
}

const BookingCase kBookingCases[] = {
    {"FirstClearScoresAHundredAndTheAchievement",
     0,
     3,
     true,
     0,
     0,
     100.0f,
     {"sendClearTracking(3)", "reportScoreAndroid(100, 3)", "reportAchievementAndroid(3)"},
     "score : 100"},
    {"SecondClearScoresTwoHundredWithoutTheAchievement",
     0,
     3,
     true,
     1,
     1,
     100.0f,
     {"sendClearTracking(3)", "reportScoreAndroid(200, 3)"},
     "score : 200"},
    {"ThirdClearScoresThreeHundred",
     0,
     6,
     true,
     2,
     2,
     100.0f,
     {"sendClearTracking(6)", "reportScoreAndroid(300, 6)"},
     "score : 300"},
    {"AClearOnTheFifthTrialAsksForAReview",
     0,
     3,
     true,
     4,
     0,
     100.0f,
     {"sendClearTracking(3)", "launchReviewPopup()", "reportScoreAndroid(100, 3)",
      "reportAchievementAndroid(3)"},
     "score : 100"},
    {"AClearOnTheFourthTrialDoesNot",
     0,
     3,
     true,
     3,
     1,
     100.0f,
     {"sendClearTracking(3)", "reportScoreAndroid(200, 3)"},
     "score : 200"},
    {"AFailureScoresItsPercentageOnly",
     0,
     3,
     false,
     9,
     0,
     37.6f,
     {"reportScoreAndroid(37, 3)"},
     "score : 37"},
    {"AnExtremeFirstClearSendsNoScore",
     1,
     2,
     true,
     4,
     0,
     100.0f,
     {"sendClearTracking(2)", "launchReviewPopup()", "reportAchievementAndroid(2)"},
     "score : 10000"},
    {"AnExtremeSecondClearSendsOnlyTheTracking",
     1,
     2,
     true,
     0,
     1,
     100.0f,
     {"sendClearTracking(2)"},
     "score : 20000"},
    {"AnExtremeFailureSendsNothing", 1, 2, false, 0, 0, 50.0f, {}, "score : 0"},
};

INSTANTIATE_TEST_SUITE_P(Runs, EndOfRun, testing::ValuesIn(kBookingCases),
                         [](const testing::TestParamInfo<BookingCase>& p) {
                             return std::string(p.param.name);
                         });

struct EntryCase {
    const char* name;
    bool retry;
    bool playedBefore;  // the stage's "InitialPlay" item
    int interstitials;  // "showAdSplash(1)" calls at the entry
    int startTrackings;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

// The interstitial rules on a clock that moves on 1000 s at every look, so that each request
// the screen makes is granted and shows as a platform call. The rules are process-wide and
// remember the last interstitial: the clock goes on from test to test.
class Entry : public GameScreenTest, public testing::WithParamInterface<EntryCase> {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        AdInterstitialUtil::setClock([] {
            static AdInterstitialUtil::Seconds now = AdInterstitialUtil::wallClockSeconds();
            return now += 1000;
        });
    }
    void TearDown() override {
        AdInterstitialUtil::setClock({});
        GameScreenTest::TearDown();
    }
};

TEST_P(Entry, ARetryOfAStagePlayedBeforeAsksForTheInterstitial) {
    const EntryCase& c = GetParam();
    PrivateUserDefault::setInitialPlay(4, c.playedBefore);
    ASSERT_NE(open(4, 0, 0, c.retry), nullptr);
    EXPECT_EQ(calls("showAdSplash(1)"), c.interstitials);
    EXPECT_EQ(calls("showAdSplash("), c.interstitials);
    EXPECT_EQ(calls("sendStartTracking(4)"), c.startTrackings);
    EXPECT_EQ(calls("sendStartTracking("), c.startTrackings);
    EXPECT_TRUE(PrivateUserDefault::getInitialPlay(4));
}

const EntryCase kEntryCases[] = {
    {"ARetryOfAStagePlayedBefore", true, true, 1, 0},
    {"TheFirstRetryOfAStage", true, false, 0, 0},
    {"FromTheSelectScreen", false, true, 0, 1},
    {"TheFirstVisitFromTheSelectScreen", false, false, 0, 1},
};

INSTANTIATE_TEST_SUITE_P(Screens, Entry, testing::ValuesIn(kEntryCases),
                         [](const testing::TestParamInfo<EntryCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace game::test
