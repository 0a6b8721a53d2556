// From the end of a run on the game screen to the ending screen: the result overlay 0.25 s after
// the end, the ending screen of the run's mode 1 s later, and the run booked once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Scenes/EndingLayer.h"
#include "Classes/Scenes/ExtremeEndingScene.h"
#include "tests/Classes/Scenes/Ending/EndingSceneTest.h"

namespace game::test {
namespace {

struct RunEndCase {
    const char* name;
    int mode;
    bool cleared;
};

// Failure messages name the case, not its bytes.
void PrintTo(const RunEndCase& c, std::ostream* os) {
    *os << c.name;
}

class EndingFromGameTest : public EndingSceneTest,
                           public testing::WithParamInterface<RunEndCase> {};

TEST_P(EndingFromGameTest, TheResultOverlayThenTheEndingScreen) {
    const RunEndCase& c = GetParam();
    enter(c.mode == 1 ? ExtremeGameScene::createScene(1, 1, false, 0)
                      : GameScene::createScene(0, 1, false, 0));
    auto* game = screen<GameScene>(2);
    ASSERT_NE(game, nullptr);
    game->startGame();
    run(0.5f);
    game->endGame(c.cleared);
    game->endGame(c.cleared);  // a late second report books nothing more
    EXPECT_EQ(PrivateUserDefault::getStageTrials(1), 1);

    run(0.2f);
    EXPECT_EQ(game->getChildByTag(GameScene::kEndingLayerTag), nullptr);
    run(0.1f);
    ASSERT_NE(game->getChildByTag<EndingLayer>(GameScene::kEndingLayerTag), nullptr);
    EXPECT_EQ(effectCount(c.cleared ? "SE_Success.mp3" : "SE_Fail.mp3"), 1);

    run(1.0f);
    for (int n = 0;
         n < 100 && (ending() == nullptr || pe::Director::getInstance().isInTransition()); ++n) {
        frame();
    }
    EndingScene* e = ending();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getGameMode(), c.mode);
    EXPECT_EQ(e->getStageId(), 1);
    EXPECT_EQ(e->getIsCleared(), c.cleared);
    EXPECT_EQ(dynamic_cast<ExtremeEndingScene*>(e) != nullptr, c.mode == 1);

    const auto items = savedItems();
    const auto trials = items.find(PrivateUserDefault::getKeyName("StageTrials_%d", 1));
    ASSERT_NE(trials, items.end());
    EXPECT_EQ(std::get<int>(trials->second), 1);
    EXPECT_EQ(savedBool("StageUnlocked_" + std::to_string(c.mode) + "_2"), c.cleared);
    EXPECT_EQ(savedBool("InitialReward"), false);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EndingFromGameTest,
    testing::Values(RunEndCase{"NormalFailed", 0, false}, RunEndCase{"NormalCleared", 0, true},
                    RunEndCase{"ExtremeFailed", 1, false}, RunEndCase{"ExtremeCleared", 1, true}),
    [](const testing::TestParamInfo<RunEndCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game::test
