// Rewarded videos in the flow, with the desktop test provider (--test-ads: a video plays 3 s,
// a tap on it closes it early): the lock popup's unlock, and the continue offer after a failed
// run past an area border, which brings the runner up out of that border's exit pipe.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Data/ObjectsData.h"
#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Scenes/EndingScene.h"
#include "Classes/Scenes/LockLayer.h"
#include "Classes/Scenes/RewardLayer.h"
#include "Classes/Scenes/SelectItemSprite.h"
#include "Classes/Scenes/SelectScene.h"
#include "Classes/Scenes/TitleScene.h"
#include "Classes/VideoAd/VideoAdUtil.h"
#include "Classes/VideoAd/VideoAdUtil_Test.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/Scene.h"
#include "tests/game/GameFlowTest.h"

namespace game::test {
namespace {

class VideoRewardFlowTest : public GameFlowTest {
  protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        VideoAdUtil::installTestProvider();
    }

    static bool videoShowing() {
        pe::Scene* running = pe::Director::getInstance().getRunningScene();
        return running != nullptr &&
               running->getChildByTag(VideoAdUtil_Test::kOverlayTag) != nullptr;
    }
    static int stageStatus(int stage) {
        auto* item = dynamic_cast<pe::MenuItemSprite*>(stageButton(stage));
        auto* picture =
            item != nullptr ? dynamic_cast<SelectItemSprite*>(item->getNormalImage()) : nullptr;
        return picture != nullptr ? picture->getStatus() : -1;
    }
    void toSelect() {
        launch();
        tapNode(titleItem(TitleScene::kMainMenuTag, TitleScene::kStartItemTag));
        step();
        ASSERT_TRUE(settle());
        ASSERT_NE(select(), nullptr);
    }
    // The select screen's stage tapped: its game screen, behind the help overlay.
    void startStage(int stage) {
        tapNode(stageButton(stage));
        step();
        ASSERT_TRUE(settle());
        ASSERT_NE(game(), nullptr);
    }
    void retry() {
        tapNode(endingItem(EndingScene::kRetryItemTag));
        step();
        ASSERT_TRUE(settle());
        ASSERT_NE(game(), nullptr);
    }
};

// From a fresh install: the lock popup unlocks stage 2 with a watched video; a video closed
// early on stage 3's popup shows the failure note, brings the music back and unlocks nothing.
// Then stage 2 fails five times (no offer before the sixth trial), and the sixth run, past the
// first border with a new best, gets the offer: a video closed early leaves it up; a watched
// one continues the stage from that border, the runner rising out of its exit pipe.
TEST_F(VideoRewardFlowTest, TheLockPopupAndTheContinueOffer) {
    ASSERT_NO_FATAL_FAILURE(toSelect());
    ASSERT_EQ(stageStatus(2), SelectItemSprite::kStatusUnlockable);
    tapNode(stageButton(2));
    step();
    auto* lock = select()->getChildByTag<LockLayer>(SelectScene::kLockTag);
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(waitFor([lock] { return lock->getFrameReady(); }, 1.0f));
    auto* unlock = dynamic_cast<pe::MenuItem*>(lockButton(true));
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(unlock->isEnabled()) << "the test provider has a video";
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    tapNode(unlock);
    step();
    ASSERT_TRUE(videoShowing());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "the video pauses the music";
    frames(2.9f);
    EXPECT_TRUE(videoShowing());
    EXPECT_FALSE(savedBool("StageUnlocked_0_2"));
    ASSERT_TRUE(waitFor([] { return inTransition(); }, 0.5f)) << "the select screen reloads";
    EXPECT_TRUE(savedBool("StageUnlocked_0_2"));
    ASSERT_TRUE(settle());
    ASSERT_NE(select(), nullptr);
    EXPECT_EQ(stageStatus(2), SelectItemSprite::kStatusOpen);
    EXPECT_EQ(stageStatus(3), SelectItemSprite::kStatusUnlockable);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    // Stage 3's popup: the video closed early.
    tapNode(stageButton(3));
    step();
    lock = select()->getChildByTag<LockLayer>(SelectScene::kLockTag);
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(waitFor([lock] { return lock->getFrameReady(); }, 1.0f));
    tapNode(lockButton(true));
    step();
    ASSERT_TRUE(videoShowing());
    frames(1.0f);
    tapScreen();  // closes the test video
    ASSERT_TRUE(waitFor([] { return !videoShowing(); }, 0.5f));
    step();
    auto* note = lock->getChildByTag<pe::Label>(LockLayer::kNoteTag);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getString(), "Could not play the video.");  // an English game
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "the music comes back";
    EXPECT_EQ(select()->getChildByTag(SelectScene::kLockTag), lock) << "the popup stays";
    frames(1.5f);
    EXPECT_EQ(lock->getChildByTag(LockLayer::kNoteTag), nullptr) << "the note goes after 1.3 s";
    EXPECT_FALSE(savedBool("StageUnlocked_0_3"));
    tapNode(lockButton(false));  // close
    step();
    EXPECT_EQ(select()->getChildByTag(SelectScene::kLockTag), nullptr);
    EXPECT_FALSE(inTransition());

    // Stage 2 failed five times in its first pit: no offer yet.
    ASSERT_NO_FATAL_FAILURE(startStage(2));
    for (int trial = 1; trial <= 5; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ASSERT_TRUE(playRun(TouchScript()));
        ASSERT_TRUE(waitFor([] { return ending() != nullptr; }, 3.0f));
        EXPECT_FALSE(ending()->getIsRewardShown());
        EXPECT_EQ(savedInt("StageTrials_2"), trial);
        ASSERT_NO_FATAL_FAILURE(retry());
    }
    const int bestBefore = savedInt("BestRecord_2");
    ASSERT_GT(bestBefore, 0);
    ASSERT_NO_FATAL_FAILURE(failPastTheFirstBorder(2, kGameModeNormal));
    EXPECT_GT(savedInt("BestRecord_2"), bestBefore);
    EXPECT_EQ(savedInt("StageTrials_2"), 6);
    EXPECT_TRUE(savedBool("InitialReward"));
    ASSERT_TRUE(ending()->getIsRewardShown());
    const int area = RewardManager::getInstance()->getArea();
    EXPECT_EQ(area, 1);
    EndingScene* offerScreen = ending();
    ASSERT_NE(offerButton(true), nullptr);
    frames(0.5f);

    // The video closed early: the offer stays.
    tapNode(offerButton(true));
    step();
    ASSERT_TRUE(videoShowing());
    frames(1.0f);
    tapScreen();
    ASSERT_TRUE(waitFor([] { return !videoShowing(); }, 0.5f));
    frames(0.5f);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(ending(), offerScreen);
    ASSERT_NE(offerScreen->getChildByTag(EndingScene::kRewardTag), nullptr);

    // Watched to the end: the stage again from the first border.
    tapNode(offerButton(true));
    step();
    ASSERT_TRUE(videoShowing());
    frames(2.9f);
    EXPECT_FALSE(inTransition());
    ASSERT_TRUE(waitFor([] { return inTransition(); }, 0.5f));
    ASSERT_TRUE(settle());
    GameScene* screen = game();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->getIsRetry());
    EXPECT_EQ(RewardManager::getInstance()->getArea(), area);
    DataManager* restarted = run();
    const auto& switchers = restarted->getObjectsData()->switchers;
    ASSERT_GT(switchers.size(), 1u);
    const auto border = std::next(switchers.begin(), area);
    EXPECT_FLOAT_EQ(restarted->getScrolled(), static_cast<float>(border->first));
    EXPECT_FLOAT_EQ(restarted->getPlayer()->positionX, border->second.positionX + 53.0f)
        << "at the exit pipe";
    EXPECT_LT(restarted->getPlayer()->positionY, border->second.exitPosition.y + 54.0f)
        << "inside the pipe";
    // The help tapped away: the runner rises out of the pipe, then runs on.
    tapScreen();
    ASSERT_TRUE(waitFor([screen] { return screen->getIsGameStart(); }, 1.0f));
    float y = restarted->getPlayer()->positionY;
    float risen = 0.0f;
    ASSERT_TRUE(waitFor(
        [&] {
            const float now = restarted->getPlayer()->positionY;
            EXPECT_GE(now, y - 1e-3f) << "the runner sinks while it should rise";
            risen += now - y;
            y = now;
            return !restarted->getIsInMovie();
        },
        5.0f));
    EXPECT_GT(risen, 20.0f);
    EXPECT_TRUE(restarted->getIsTouchEnabled());
    const float x = restarted->getPlayer()->positionX;
    frames(1.0f);
    EXPECT_GT(restarted->getPlayer()->positionX, x + 100.0f) << "the run goes on";
    EXPECT_FALSE(screen->getIsGameOver());
    EXPECT_EQ(missingFrames(), 0);
}

// The offer's video closed early, then Cancel: the offer leaves. Late reports from the provider
// (a video available, even a finish and a close) reach nothing that has gone: no crash under
// AddressSanitizer, no continue, the ending screen stays.
TEST_F(VideoRewardFlowTest, LateReportsAfterCancelReachNothing) {
    PrivateUserDefault::setInitialReward(true);  // a returning player: no five-trial threshold
    PrivateUserDefault::setStageUnlocked(kGameModeNormal, 2, true);
    ASSERT_NO_FATAL_FAILURE(toSelect());
    ASSERT_NO_FATAL_FAILURE(startStage(2));
    ASSERT_NO_FATAL_FAILURE(failPastTheFirstBorder(2, kGameModeNormal));
    ASSERT_TRUE(ending()->getIsRewardShown());
    EndingScene* screen = ending();
    frames(0.5f);
    tapNode(offerButton(true));
    step();
    ASSERT_TRUE(videoShowing());
    frames(0.5f);
    tapScreen();
    ASSERT_TRUE(waitFor([] { return !videoShowing(); }, 0.5f));
    step();
    tapNode(offerButton(false));  // cancel
    step();
    ASSERT_EQ(screen->getChildByTag(EndingScene::kRewardTag), nullptr);
    frames(0.1f);  // the layer is gone for good
    EXPECT_EQ(VideoAdUtil::getInstance()->getDelegate(), nullptr);
    VideoAdUtil::getInstance()->reportVideoAdAvailable();
    VideoAdUtil::getInstance()->didVideoAdShowFinish(true);
    VideoAdUtil::getInstance()->reportVideoAdClosed();
    frames(1.0f);
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(ending(), screen);
    EXPECT_EQ(audio().music, "BGM_Ending.wav") << "cancel starts the ending music";
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

}  // namespace
}  // namespace game::test
