/*
 * Checks when an interstitial ad may be requested, by replaying timed steps against a clock the
 * test controls. Title and ending requests need the launch delay to be over and the interval since
 * the last granted request to have passed. Game requests follow the same rule, but the third one
 * turned down in a row for the interval is granted. Requests on coming back look at the time since
 * the app was hidden instead. recordLaunchTime has to run first, as the delay is measured from it;
 * a granted request restarts the interval and clears the turned-down count.
 */
#include "Classes/Native/AdInterstitialUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Common/PrivateUserDefault.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineTeardown.h"
#include "Engine/Scene/Scene.h"
#include "RecordingNativeBackend.h"
#include "tests/support/ProgressTestSupport.h"

namespace {

using Seconds = AdInterstitialUtil::Seconds;

enum class Op { Title, Ending, Game, Back, Hide };

// Times count from the launch, not from the step before, and the turned-down count is checked
// after every step, Hide included.
struct Step {
    Seconds at;  // seconds after the launch
    Op op;
    bool shown;     // the interstitial was requested (ignored for Hide)
    int skipAfter;  // the turned-down count afterwards
};

struct RuleCase {
    const char* name;
    int launchCount;
    std::vector<Step> steps;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// A limit is met when the time is reached, so many rows come in pairs: 29 s fails and 30 s passes,
// 89 s is 59 s after the ad at 30 and fails, 90 s passes. The first request of a run has no
// earlier ad to wait for, so a first launch gets one at 30 s although the interval is 60. Coming
// back needs 180 s since the last Hide: after a Hide at 200, 379 fails and 380 passes.
const RuleCase kRuleCases[] = {
    {"FirstLaunchWaitsThenOnePerMinute",
     1,
     {{0, Op::Title, false, 0},
      {29, Op::Ending, false, 0},
      {30, Op::Title, true, 0},
      {31, Op::Ending, false, 0},
      {89, Op::Title, false, 0},
      {90, Op::Ending, true, 0},
      {150, Op::Title, true, 0}}},
    {"FourthLaunchStillWaits", 4, {{0, Op::Title, false, 0}, {30, Op::Title, true, 0}}},
    {"FifthLaunchAtOnceEveryHalfMinute",
     5,
     {{0, Op::Title, true, 0},
      {29, Op::Ending, false, 0},
      {30, Op::Ending, true, 0},
      {59, Op::Title, false, 0},
      {60, Op::Title, true, 0}}},
    {"GameRequestsBeforeTheDelayAreNotCounted",
     1,
     {{5, Op::Game, false, 0}, {29, Op::Game, false, 0}, {30, Op::Game, true, 0}}},
    {"ThirdTurnedDownGameRequestIsGranted",
     1,
     {{30, Op::Title, true, 0},
      {31, Op::Game, false, 1},
      {32, Op::Game, false, 2},
      {33, Op::Game, true, 0},
      {34, Op::Game, false, 1}}},
    {"GrantedRequestResetsTheCount",
     1,
     {{30, Op::Title, true, 0},
      {31, Op::Game, false, 1},
      {32, Op::Game, false, 2},
      {100, Op::Ending, true, 0},
      {101, Op::Game, false, 1},
      {102, Op::Game, false, 2},
      {103, Op::Game, true, 0}}},
    {"GameAfterTheIntervalIsGrantedAtOnce",
     1,
     {{30, Op::Title, true, 0}, {89, Op::Game, false, 1}, {90, Op::Game, true, 0}}},
    {"FifthLaunchGameCountsToo",
     5,
     {{0, Op::Game, true, 0},
      {1, Op::Game, false, 1},
      {2, Op::Game, false, 2},
      {3, Op::Game, true, 0}}},
    {"BackOnlyAfterThreeMinutesAway",
     1,
     {{179, Op::Back, false, 0},
      {180, Op::Back, true, 0},
      {200, Op::Hide, false, 0},
      {379, Op::Back, false, 0},
      {380, Op::Back, true, 0},
      {381, Op::Title, false, 0}}},
    {"BackIgnoresTheLaunchDelayButSetsTheInterval",
     1,
     {{10, Op::Hide, false, 0},
      {190, Op::Back, true, 0},
      {200, Op::Ending, false, 0},
      {250, Op::Ending, true, 0}}},
};

// Each case runs with the clock starting at 0 (the virtual clock) and at a wall-clock time.
class AdInterstitialRulesTest : public ::testing::TestWithParam<std::tuple<RuleCase, Seconds>> {};

TEST_P(AdInterstitialRulesTest, RequestsFollowTheRules) {
    const auto& [rules, origin] = GetParam();
    RecordingNativeBackend backend;
    // The clock lambda holds a reference to this variable, so assigning to it is all it takes to
    // move time on.
    Seconds now = origin;
    AdInterstitialUtil util(rules.launchCount, [&now] { return now; });
    util.recordLaunchTime();
    // Recording the launch also sets the hide time. That is why a Back step with no Hide before it
    // is measured from the launch.
    EXPECT_EQ(util.getHideTime(), origin);

    int shown = 0;
    for (const Step& step : rules.steps) {
        now = origin + step.at;
        SCOPED_TRACE("at " + std::to_string(step.at) + " s");
        bool result = false;
        switch (step.op) {
            case Op::Title:
                result = util.showAdSplashTitle();
                break;
            case Op::Ending:
                result = util.showAdSplashEnding();
                break;
            case Op::Game:
                result = util.showAdSplash();
                break;
            case Op::Back:
                result = util.showAdSplashBack();
                break;
            case Op::Hide:
                util.recordHideTime();
                break;
        }
        if (step.op != Op::Hide) {
            EXPECT_EQ(result, step.shown);
            // Counted from the real answers, not from the table, so that the last check compares
            // what the calls returned with what reached the backend.
            shown += result ? 1 : 0;
        }
        EXPECT_EQ(util.getSkipCount(), step.skipAfter);
        if (result) {
            // A grant stores the current time, from which the next interval is measured.
            EXPECT_EQ(util.getLastTime(), now);
        }
    }
    // Every granted request, and only those, asked the platform for an interstitial of kind 1.
    EXPECT_EQ(backend.calls,
              std::vector<std::string>(static_cast<std::size_t>(shown), "showAdSplash(1)"));
}

// Every case runs twice. Starting at 0 is the harder one: the fifth launch gets an ad at time 0
// and must still be refused at 29, while a first launch with no ad yet must be granted at 30. A
// last time of 0 can therefore not stand for "no ad yet" by itself.
INSTANTIATE_TEST_SUITE_P(Rules, AdInterstitialRulesTest,
                         ::testing::Combine(::testing::ValuesIn(kRuleCases),
                                            ::testing::Values(Seconds{0}, Seconds{1700000000})),
                         [](const auto& testInfo) {
                             return std::string(std::get<0>(testInfo.param).name) +
                                    (std::get<1>(testInfo.param) == 0 ? "_VirtualClock"
                                                                      : "_WallClock");
                         });

TEST(AdInterstitialUtilTest, FrequentLaunchHalvesTheIntervalAndDropsTheDelay) {
    const AdInterstitialUtil first(1, [] { return Seconds{0}; });
    EXPECT_EQ(first.getLaunchDelay(), 30);
    EXPECT_EQ(first.getInterval(), 60);
    const AdInterstitialUtil fifth(5, [] { return Seconds{0}; });
    EXPECT_EQ(fifth.getLaunchDelay(), 0);
    EXPECT_EQ(fifth.getInterval(), 30);
}

TEST(AdInterstitialUtilTest, EmptyClockIsWallTime) {
    AdInterstitialUtil util(1, {});
    // Readings before and after enclose the recorded time, so the test holds even if the second
    // changes in between.
    const Seconds before = AdInterstitialUtil::wallClockSeconds();
    util.recordLaunchTime();
    const Seconds after = AdInterstitialUtil::wallClockSeconds();
    EXPECT_GE(util.getLaunchTime(), before);
    EXPECT_LE(util.getLaunchTime(), after);
    // Shows that the seconds count from the Unix epoch and not from the start of the program.
    EXPECT_GT(before, Seconds{1600000000});
}

class AdInterstitialSharedTest : public ProgressTest {};

// The shared instance reads the launch count as saved and runs on the installed clock, also
// when the clock is installed after it was made.
TEST_F(AdInterstitialSharedTest, SharedInstanceUsesSavedLaunchCountAndInstalledClock) {
    // A saved count of 7 puts the shared instance on the frequent-launch values: no delay and an
    // interval of 30.
    PrivateUserDefault::setLaunchCount(7);
    Seconds now = 500;
    AdInterstitialUtil::setClock([&now] { return now; });
    AdInterstitialUtil* util = AdInterstitialUtil::getInstance();
    EXPECT_EQ(util, AdInterstitialUtil::getInstance());
    EXPECT_EQ(util->getLaunchDelay(), 0);
    EXPECT_EQ(util->getInterval(), 30);
    util->recordLaunchTime();
    EXPECT_EQ(util->getLaunchTime(), 500);

    // The instance exists by now, so reading 900 shows that it looks up the installed clock on
    // each use and keeps no copy of the first one.
    Seconds later = 900;
    AdInterstitialUtil::setClock([&later] { return later; });
    util->recordHideTime();
    EXPECT_EQ(util->getHideTime(), 900);
    // The installed clock refers to a local variable and must be taken out before that variable
    // goes out of scope.
    AdInterstitialUtil::setClock({});
}

}  // namespace

namespace {

// On the engine's virtual clock: the launch delay is counted in frames actually run.
TEST(AdInterstitialEngineClockTest, FirstLaunchDelayOnTheVirtualClock) {
    pe::Director& director = pe::Director::getInstance();
    director.reset();
    director.runWithScene(pe::Scene::create());
    RecordingNativeBackend backend;
    AdInterstitialUtil util(1, &AdInterstitialUtil::engineClockSeconds);
    util.recordLaunchTime();
    // The engine clock gives whole seconds, so 29.5 s reads as 29, one short of the delay.
    director.advance(29.5f, 1.0f / 60.0f);
    EXPECT_EQ(AdInterstitialUtil::engineClockSeconds() - util.getLaunchTime(), 29);
    EXPECT_FALSE(util.showAdSplashTitle());
    // This brings the total to about 30.1 s. The margin keeps rounding in the summed frame times
    // from leaving the clock just below 30.
    director.advance(0.6f, 1.0f / 60.0f);
    EXPECT_TRUE(util.showAdSplashTitle());
    EXPECT_EQ(backend.calls, std::vector<std::string>{"showAdSplash(1)"});
    pe::tearDownEngine();
}

}  // namespace
