// The whole game from an empty data folder, as a player meets it: the first launch, the title,
// the stage select, every normal stage played to its goal with its stored replay, a failed run
// and its retry, the all-clear, the Extreme title and Extreme stage 1. The settings file on
// disk is read after every step.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/Overlays/ClearLayer.h"
#include "Classes/Game/Layers/Overlays/MessageLayer.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Scenes/EndingLayer.h"
#include "Classes/Scenes/EndingScene.h"
#include "Classes/Scenes/ExtremeEndingScene.h"
#include "Classes/Scenes/ExtremeSelectScene.h"
#include "Classes/Scenes/SelectItemSprite.h"
#include "Classes/Scenes/SelectScene.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "tests/game/GameFlowTest.h"

namespace game::test {
namespace {

using Status = SelectItemSprite::SelectStageStatuses;
constexpr int C = Status::kStatusCleared;
constexpr int O = Status::kStatusOpen;
constexpr int V = Status::kStatusUnlockable;  // unlockable by video
constexpr int L = Status::kStatusLocked;

class WholeGameTest : public GameFlowTest {
  protected:
    // The statuses the select screen's buttons show, stage 1 first.
    static std::vector<int> shownStatuses() {
        std::vector<int> out;
        for (int stage = 1; stage <= kStageCount; ++stage) {
            auto* item = dynamic_cast<pe::MenuItemSprite*>(stageButton(stage));
            auto* picture =
                item != nullptr ? dynamic_cast<SelectItemSprite*>(item->getNormalImage()) : nullptr;
            out.push_back(picture != nullptr ? picture->getStatus() : -1);
        }
        return out;
    }
    // Every status-3 button is disabled and every other one enabled; the video stages carry the
    // video icon and the locked ones the lock.
    static void expectButtonsFollowStatuses() {
        for (int stage = 1; stage <= kStageCount; ++stage) {
            auto* item = dynamic_cast<pe::MenuItemSprite*>(stageButton(stage));
            ASSERT_NE(item, nullptr) << "stage " << stage;
            auto* picture = dynamic_cast<SelectItemSprite*>(item->getNormalImage());
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(item->isEnabled(), picture->getStatus() != L) << "stage " << stage;
            EXPECT_EQ(showsFrame(item, "select_stage_unlocked.png"), picture->getStatus() == V)
                << "stage " << stage;
            EXPECT_EQ(showsFrame(item, "select_stage_locked.png"), picture->getStatus() == L)
                << "stage " << stage;
        }
    }

    // From a title whose entry has finished to the select screen of its mode.
    void titleToSelect(bool extreme = false) {
        ASSERT_TRUE(waitFor([] { return title() != nullptr; }, 3.0f));
        tapNode(titleItem(TitleScene::kMainMenuTag,
                          extreme ? TitleScene::kHardItemTag : TitleScene::kStartItemTag));
        step();  // a replacement starts after the frame's update
        ASSERT_TRUE(inTransition());
        ASSERT_TRUE(settle());
        ASSERT_NE(select(), nullptr);
        EXPECT_EQ(select()->getMode(), extreme ? kGameModeExtreme : kGameModeNormal);
        EXPECT_EQ(dynamic_cast<ExtremeSelectScene*>(select()) != nullptr, extreme);
    }
    // From the select screen to the game screen of `stage`, waiting behind its help overlay.
    void selectToGame(int stage) {
        ASSERT_NE(select(), nullptr);
        tapNode(stageButton(stage));
        step();
        ASSERT_TRUE(inTransition()) << "stage " << stage << " did not start";
        ASSERT_TRUE(settle());
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->getStageId(), stage);
        EXPECT_NE(game()->getChildByTag(GameScene::kHelpLayerTag), nullptr);
    }
    // The run just ended: the result overlay 0.25 s later, the fade to the ending screen 1 s
    // after that; returns once the ending screen's entry has finished.
    void resultThenEnding(bool cleared, int trials) {
        GameScene* screen = game();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->getIsGameOver());
        EXPECT_EQ(screen->getIsCleared(), cleared);
        int n = 0;
        for (; n < 120 && screen->getChildByTag(GameScene::kEndingLayerTag) == nullptr; ++n) {
            step();
        }
        EXPECT_NEAR(n * kFrame, 0.25f, 2.0f * kFrame);
        pe::Node* result = screen->getChildByTag(GameScene::kEndingLayerTag);
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(showsFrame(
            result, cleared ? "result_title_gameclear.png" : "result_title_gameover.png"));
        auto* count = dynamic_cast<pe::Label*>(result->getChildByTag(EndingLayer::kFrameTag)
                                                   ->getChildByTag(EndingLayer::kTrialNumberTag));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), std::to_string(trials));
        for (n = 0; n < 240 && !inTransition(); ++n) {
            step();
        }
        EXPECT_NEAR(n * kFrame, 1.0f, 2.0f * kFrame);
        ASSERT_TRUE(settle());
        ASSERT_NE(ending(), nullptr);
        EXPECT_EQ(ending()->getIsCleared(), cleared);
    }
    // From the ending screen back to the title.
    void endingToTitle() {
        ASSERT_NE(ending(), nullptr);
        tapNode(endingItem(EndingScene::kTitleItemTag));
        step();
        ASSERT_TRUE(inTransition());
        ASSERT_TRUE(settle());
        ASSERT_NE(title(), nullptr);
    }
    // A normal stage from the select screen to its goal with its replay, then the title.
    // `onGame` looks at the game screen before the run.
    void clearStage(int stage, int mode, const std::function<void()>& onGame = {}) {
        SCOPED_TRACE("stage " + std::to_string(stage) + " mode " + std::to_string(mode));
        const int trials = savedInt("StageTrials_" + std::to_string(stage));
        const int clears = savedInt("FinishCount_" + std::to_string(mode * 10 + stage));
        ASSERT_NO_FATAL_FAILURE(selectToGame(stage));
        if (onGame) {
            onGame();
        }
        ASSERT_TRUE(playRun(replay(stage, mode)));
        ASSERT_NO_FATAL_FAILURE(resultThenEnding(true, trials + 1));
        EXPECT_EQ(savedInt("StageTrials_" + std::to_string(stage)), trials + 1);
        EXPECT_EQ(savedInt("FinishCount_" + std::to_string(mode * 10 + stage)), clears + 1);
        EXPECT_GT(savedInt("BestRecord_" + std::to_string(mode * 10 + stage)), 0);
        if (stage < kStageCount) {
            EXPECT_TRUE(savedBool("StageUnlocked_" + std::to_string(mode) + "_" +
                                  std::to_string(stage + 1)));
        }
        EXPECT_NE(ending()->getChildByTag(EndingScene::kClearTag), nullptr);
    }
};

TEST_F(WholeGameTest, FromTheFirstLaunchThroughEveryStageToTheExtremeMode) {
    // 1. First launch on an empty folder.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder())) {
        ASSERT_EQ(entry.path().filename(), "settings.lock") << "the folder is not empty";
    }
    launch();
    EXPECT_EQ(savedInt("LaunchCount"), 1);
    EXPECT_TRUE(savedBool("InitialLaunch"));
    EXPECT_TRUE(savedBool("StageUnlocked_0_1"));
    EXPECT_TRUE(savedBool("StageUnlocked_1_1"));
    EXPECT_EQ(savedItems().size(), 4u);
    ASSERT_NE(title(), nullptr);
    EXPECT_TRUE(title()->getIsStartingUp());
    EXPECT_EQ(titleItem(TitleScene::kMainMenuTag, TitleScene::kHardItemTag), nullptr);
    frames(2.0f);
    EXPECT_EQ(calls("showAdSplash(1)"), 0);
    EXPECT_EQ(audio().music, "BGM_Title.mp3");

    // 2. Title, Start, select: stage 1 open, 2 and 3 by video, the rest locked.
    ASSERT_NO_FATAL_FAILURE(titleToSelect());
    EXPECT_EQ(shownStatuses(), (std::vector<int>{O, V, V, L, L, L, L, L}));
    expectButtonsFollowStatuses();
    EXPECT_EQ(savedItems().size(), 4u) << "looking saves nothing";

    // 3. Stage 1 with its replay: result, ending, bookkeeping; back at select.
    ASSERT_NO_FATAL_FAILURE(clearStage(1, kGameModeNormal));
    EXPECT_TRUE(savedBool("InitialPlay_1"));
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kMessageTag), nullptr);
    ASSERT_NO_FATAL_FAILURE(endingToTitle());
    EXPECT_FALSE(title()->getIsStartingUp());
    ASSERT_NO_FATAL_FAILURE(titleToSelect());
    EXPECT_EQ(shownStatuses(), (std::vector<int>{C, O, V, V, L, L, L, L}));
    expectButtonsFollowStatuses();
    EXPECT_EQ(savedInt("LaunchCount"), 1);

    // 4. A failed run of stage 2 (no touches: the first pit), its result, retry, help again.
    ASSERT_NO_FATAL_FAILURE(selectToGame(2));
    ASSERT_TRUE(playRun(TouchScript()));
    ASSERT_NO_FATAL_FAILURE(resultThenEnding(false, 1));
    EXPECT_EQ(savedInt("StageTrials_2"), 1);
    EXPECT_EQ(savedInt("FinishCount_2"), 0);
    EXPECT_FALSE(savedBool("StageUnlocked_0_3"));
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kRewardTag), nullptr) << "no video on desktop";
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kClearTag), nullptr);
    tapNode(endingItem(EndingScene::kRetryItemTag));
    step();
    ASSERT_TRUE(inTransition());
    ASSERT_TRUE(settle());
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(game()->getIsRetry());
    EXPECT_EQ(game()->getStageId(), 2);
    EXPECT_NE(game()->getChildByTag(GameScene::kHelpLayerTag), nullptr);
    frames(1.0f);
    EXPECT_FALSE(game()->getIsGameStart()) << "the retried run waits for its help overlay";
    // The retried run, played to the goal.
    ASSERT_TRUE(playRun(replay(2, kGameModeNormal)));
    ASSERT_NO_FATAL_FAILURE(resultThenEnding(true, 2));
    EXPECT_EQ(savedInt("StageTrials_2"), 2);
    EXPECT_EQ(savedInt("FinishCount_2"), 1);
    EXPECT_TRUE(savedBool("StageUnlocked_0_3"));
    ASSERT_NO_FATAL_FAILURE(endingToTitle());

    // 5. Every other normal stage in turn.
    for (int stage = 3; stage <= kStageCount; ++stage) {
        ASSERT_NO_FATAL_FAILURE(titleToSelect());
        std::vector<int> expected(kStageCount, L);
        for (int s = 1; s < stage; ++s) {
            expected[s - 1] = C;
        }
        expected[stage - 1] = O;
        for (int s = stage + 1; s <= std::min(stage + 2, kStageCount); ++s) {
            expected[s - 1] = V;
        }
        EXPECT_EQ(shownStatuses(), expected) << "before stage " << stage;
        ASSERT_NO_FATAL_FAILURE(clearStage(stage, kGameModeNormal));
        if (stage < kStageCount) {
            EXPECT_EQ(ending()->getChildByTag(EndingScene::kMessageTag), nullptr);
            EXPECT_FALSE(savedBool("AllFinishDone_0"));
            ASSERT_NO_FATAL_FAILURE(endingToTitle());
            EXPECT_EQ(titleItem(TitleScene::kMainMenuTag, TitleScene::kHardItemTag), nullptr);
        }
    }
    // The all-clear picture on the eighth clear.
    EXPECT_TRUE(ending()->getIsAllClearedNow());
    EXPECT_TRUE(savedBool("AllFinishDone_0"));
    pe::Node* message = ending()->getChildByTag(EndingScene::kMessageTag);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(showsFrame(message, "ending_message_hard_en.png"));
    frames(0.5f);
    EXPECT_TRUE(showsFrame(ending(), "ending_message_hard_en.png"));
    tapScreen();  // the message closes on a touch, which reaches nothing under it
    step();
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kMessageTag), nullptr);
    EXPECT_FALSE(inTransition());
    ASSERT_NO_FATAL_FAILURE(endingToTitle());
    // The Extreme button on the title; the normal select shows the all-clear tower.
    ASSERT_NE(titleItem(TitleScene::kMainMenuTag, TitleScene::kHardItemTag), nullptr);
    ASSERT_NO_FATAL_FAILURE(titleToSelect());
    EXPECT_EQ(shownStatuses(), std::vector<int>(kStageCount, C));
    EXPECT_TRUE(showsFrame(select(), "select_allstageclear_en.png"));
    tapNode(homeButton());
    ASSERT_TRUE(waitFor([] { return title() != nullptr; }, 3.0f));

    // Extreme stage 1: its own select, the fast-forward icon, cleared.
    ASSERT_NO_FATAL_FAILURE(titleToSelect(true));
    EXPECT_EQ(shownStatuses(), (std::vector<int>{O, V, V, L, L, L, L, L}));
    ASSERT_NO_FATAL_FAILURE(clearStage(1, kGameModeExtreme, [] {
        ASSERT_NE(dynamic_cast<ExtremeGameScene*>(game()), nullptr);
        EXPECT_TRUE(showsFrame(game(), "main_icon_fast_forward.png"));
        EXPECT_FLOAT_EQ(run()->getScrollWeight(), 1.5f);
    }));
    EXPECT_NE(dynamic_cast<ExtremeEndingScene*>(ending()), nullptr);
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kMessageTag), nullptr);
    EXPECT_EQ(savedInt("StageTrials_1"), 2) << "both modes count into one item";
    EXPECT_EQ(savedInt("FinishCount_1"), 1);
    EXPECT_TRUE(savedBool("StageUnlocked_1_2"));
    EXPECT_FALSE(savedBool("AllFinishDone_1"));
    ASSERT_NO_FATAL_FAILURE(endingToTitle());
    ASSERT_NO_FATAL_FAILURE(titleToSelect(true));
    EXPECT_EQ(shownStatuses(), (std::vector<int>{C, O, V, V, L, L, L, L}));
    EXPECT_EQ(savedInt("LaunchCount"), 1);
    EXPECT_EQ(missingFrames(), 0);
}

}  // namespace
}  // namespace game::test
