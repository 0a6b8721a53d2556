// The counts of the saved progress (launches, trials, clears) as the game itself adds to them:
// one more each time, held at the largest int when the file already holds it, never wrapping.
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "Classes/App/AppDelegate.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Engine/Scene/Director.h"
#include "tests/Classes/Scenes/Start/StartScreensTest.h"

namespace game::test {
namespace {

// The application launched by a case, kept until the end of the test as the platform keeps it.
std::unique_ptr<AppDelegate> launched;

struct CountCase {
    const char* name;
    const char* item;  // the item name, without the product prefix
    std::function<void(int)> store;
    std::function<void()> addOne;  // the game's own counting
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.name;
}

const CountCase kCounts[] = {
    {"launches", "LaunchCount", [](int v) { PrivateUserDefault::setLaunchCount(v); },
     [] {
         pe::Director::getInstance().reset();
         launched = std::make_unique<AppDelegate>();
         EXPECT_TRUE(launched->applicationDidFinishLaunching());
     }},
    {"trials", "StageTrials_3", [](int v) { PrivateUserDefault::setStageTrials(3, v); },
     [] { GameScene::addStageTrials(3); }},
    {"clears", "FinishCount_13", [](int v) { PrivateUserDefault::setFinishCount(13, v); },
     [] {
         ResultManager::getInstance()->loadData(1);
         ResultManager::getInstance()->updateStageFinishCount(3);
     }},
};

struct Start {
    int stored;
    int expected;
};

class SavedCountsTest : public StartScreensTest,
                        public testing::WithParamInterface<std::tuple<CountCase, Start>> {
  protected:
    void TearDown() override {
        launched.reset();
        StartScreensTest::TearDown();
    }
};

TEST_P(SavedCountsTest, OneMoreHoldsAtTheLargestInt) {
    const auto& [count, start] = GetParam();
    count.store(start.stored);
    count.addOne();
    EXPECT_EQ(saved<int>(count.item, -1), start.expected);
}

INSTANTIATE_TEST_SUITE_P(Counts, SavedCountsTest,
                         testing::Combine(testing::ValuesIn(kCounts),
                                          testing::Values(Start{0, 1}, Start{INT_MAX - 1, INT_MAX},
                                                          Start{INT_MAX, INT_MAX})),
                         [](const auto& p) {
                             const int stored = std::get<1>(p.param).stored;
                             return std::string(std::get<0>(p.param).name) + "_from_" +
                                    (stored == INT_MAX       ? "max"
                                     : stored == INT_MAX - 1 ? "maxMinusOne"
                                                             : "zero");
                         });

// The leaderboard score of a cleared stage is 100 a clear: a count near the top holds there too.
TEST_F(StartScreensTest, TheScoreOfCountsNearTheTopHoldsAtTheLargestInt) {
    for (const int clears : {3, 21474836, 21474837, INT_MAX}) {
        PrivateUserDefault::setFinishCount(2, clears);
        ResultManager::getInstance()->loadData(0);
        auto screen = GameScene::create(0, 2, false, 0);
        ASSERT_NE(screen, nullptr);
        screen->reportScore(true);
    }
    EXPECT_EQ(calls("reportScoreAndroid(300, 2)"), 1);
    EXPECT_EQ(calls("reportScoreAndroid(2147483600, 2)"), 1);
    EXPECT_EQ(calls("reportScoreAndroid(2147483647, 2)"), 2);
}

}  // namespace
}  // namespace game::test
