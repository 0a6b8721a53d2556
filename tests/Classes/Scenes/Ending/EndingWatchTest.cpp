// The ending screen's watch buttons: shown for the runs kept, pressed by touch, keys or a pad,
// they play the run again as a replay that keeps no books.
#include <filesystem>
#include <optional>
#include <set>

#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/ReplaySession.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/RunArchive.h"
#include "Engine/Scene/KeyCode.h"
#include "tests/Classes/Scenes/Ending/EndingSceneTest.h"

namespace game::test {
namespace {

// The watch buttons' centres (placed by the middle of their bottom edge, 20 high).
const Point2D kWatchLastAt{110, 72 + 10};
const Point2D kWatchBestAt{210, 72 + 10};
// The ending frame's dashed border runs this far inside the frame's edge (its picture).
constexpr float kDashedBorderInset = 10.0f;
// The room a button keeps from the border and from the other buttons.
constexpr float kClearance = 4.0f;

class EndingWatchTest : public EndingSceneTest {
  protected:
    void TearDown() override {
        ReplaySession::end();
        EndingSceneTest::TearDown();
    }

    // Keeps a run of stage 1 without a touch (killed in the first pit) as the last and best.
    void keepRun(const std::string& stageSha256) {
        RunRecord run;
        run.gameVersion = RunRecord::currentGameVersion();
        run.stage = 1;
        run.stageSha256 = stageSha256;
        run.distance = 7.0f;
        run.seconds = 5.2;
        std::string error;
        ASSERT_TRUE(RunArchive(dataFolder()).save(run, error)) << error;
    }
    void keepPlayableRun() {
        const std::optional<std::string> sha = RunRecord::stageFileSha256(1, "");
        ASSERT_TRUE(sha.has_value());
        keepRun(*sha);
    }

    static pe::MenuItem* item(int tag) {
        auto* menu = ending() != nullptr ? ending()->getChildByTag<pe::Menu>(EndingScene::kMenuTag)
                                         : nullptr;
        return menu != nullptr ? menu->getChildByTag<pe::MenuItem>(tag) : nullptr;
    }
    static void key(pe::KeyCode code) {
        pe::Director::getInstance().getEventDispatcher().dispatchKey(code, true);
        pe::Director::getInstance().getEventDispatcher().dispatchKey(code, false);
    }
    // Frames with the replay's touches played before each, as the game's frame hook does.
    void play(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            ReplaySession::beforeFrame(t);
            frame();
        }
    }
    std::set<std::string> keptRuns() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dataFolder() + "/runs")) {
            names.insert(e.path().filename().string());
        }
        return names;
    }
};

TEST_F(EndingWatchTest, NoKeptRunNoWatchButtons) {
    enterEnding(0, 1, 7, false, 0);
    EXPECT_EQ(item(EndingScene::kWatchLastItemTag), nullptr);
    EXPECT_EQ(item(EndingScene::kWatchBestItemTag), nullptr);
}

// On the frame, inside its dashed border and clear of it, and clear of the title button and of
// each other.
TEST_F(EndingWatchTest, TheWatchButtonsSitClearOfTheFramesBorder) {
    keepPlayableRun();
    enterEnding(0, 1, 7, false, 0);
    const pe::Node* frameNode = ending()->getChildByTag(EndingScene::kFrameTag);
    ASSERT_NE(frameNode, nullptr);
    const Rect2D frame = frameNode->getBoundingBox();
    const Rect2D title = item(EndingScene::kTitleItemTag)->getBoundingBox();
    const Rect2D last = item(EndingScene::kWatchLastItemTag)->getBoundingBox();
    const Rect2D best = item(EndingScene::kWatchBestItemTag)->getBoundingBox();
    for (const Rect2D& b : {last, best}) {
        EXPECT_GE(b.getMinY(), frame.getMinY() + kDashedBorderInset + kClearance);
        EXPECT_GE(b.getMinX(), frame.getMinX() + kDashedBorderInset + kClearance);
        EXPECT_LE(b.getMaxX(), frame.getMaxX() - kDashedBorderInset - kClearance);
        EXPECT_LE(b.getMaxY(), title.getMinY() - kClearance) << "below the title button";
    }
    EXPECT_LE(last.getMaxX(), best.getMinX() - kClearance);
    EXPECT_TRUE(last.containsPoint(kWatchLastAt));
    EXPECT_TRUE(best.containsPoint(kWatchBestAt));
}

TEST_F(EndingWatchTest, AWatchedRunIsAReplayThatKeepsNoBooks) {
    keepPlayableRun();
    const auto runsBefore = keptRuns();
    const int trialsBefore = PrivateUserDefault::getStageTrials(1);
    enterEnding(0, 1, 7, false, 0);
    ASSERT_NE(item(EndingScene::kWatchLastItemTag), nullptr);
    ASSERT_NE(item(EndingScene::kWatchBestItemTag), nullptr);
    tap(kWatchBestAt);
    EXPECT_TRUE(ReplaySession::isActive());
    play(0.5f);
    auto* game = screen<GameScene>(2);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->getIsReplay());
    EXPECT_NE(game->getChildByTag(GameScene::kReplayLabelTag), nullptr);
    // The run plays to its end by itself (the help is dismissed by the replay) and the ending
    // screen comes back; nothing was booked or recorded.
    play(9.0f);
    ASSERT_NE(ending(), nullptr);
    EXPECT_FALSE(ReplaySession::isActive());
    EXPECT_EQ(PrivateUserDefault::getStageTrials(1), trialsBefore);
    EXPECT_EQ(keptRuns(), runsBefore);
}

TEST_F(EndingWatchTest, ThePlayersPressesDoNotReachAWatchedRun) {
    keepPlayableRun();  // a run without a press
    enterEnding(0, 1, 7, false, 0);
    tap(kWatchLastAt);
    ASSERT_TRUE(ReplaySession::isActive());
    play(1.5f);  // the replay dismisses the help; the run is under way
    auto* game = screen<GameScene>(2);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->getIsGameStart());
    GameLayer* layer = game->getGameLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getManager(), nullptr);
    const PlayerData& runner = *layer->getManager()->getPlayer();
    // The keys and a tap on the controller, each of which starts a jump in a played run.
    for (int press = 0; press < 3; ++press) {
        key(pe::KeyCode::Space);
        tap(layer->getButtonCenter());
        play(0.1f);
        EXPECT_EQ(runner.jumpCount, 0) << "press " << press << " reached the watched run";
        EXPECT_FALSE(runner.isDamaged);
    }
}

TEST_F(EndingWatchTest, KeysAndThePadReachTheWatchButtons) {
    keepPlayableRun();
    enterEnding(0, 1, 7, false, 0);
    pe::MenuItem* watchLast = item(EndingScene::kWatchLastItemTag);
    ASSERT_NE(watchLast, nullptr);
    // Down over retry and title to the first watch button, then the pad's A presses it.
    for (int n = 0; n < 4 && watchLast->getScale() <= 1.0f; ++n) {
        key(pe::KeyCode::Down);
    }
    ASSERT_GT(watchLast->getScale(), 1.0f);
    key(pe::KeyCode::GamepadA);
    EXPECT_TRUE(ReplaySession::isActive());
    play(0.5f);
    auto* game = screen<GameScene>(2);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->getIsReplay());
}

TEST_F(EndingWatchTest, ARunOfAnotherStageFileIsRefusedAndTheScreenStays) {
    keepRun(std::string(64, '0'));
    enterEnding(0, 1, 7, false, 0);
    ASSERT_NE(item(EndingScene::kWatchLastItemTag), nullptr);
    tap(kWatchLastAt);
    EXPECT_FALSE(ReplaySession::isActive());
    run(0.5f);
    EXPECT_NE(ending(), nullptr);
    EXPECT_EQ(log_.count("recorded on another stage file"), 1);
}

}  // namespace
}  // namespace game::test
