#include "Classes/Scenes/SelectScene.h"

#include <string>

#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "Classes/Scenes/ExtremeSelectScene.h"
#include "Classes/Scenes/LoadingLayer.h"
#include "Classes/Scenes/LockLayer.h"
#include "Classes/Scenes/ProgressTower.h"
#include "Classes/Scenes/SelectItemSprite.h"
#include "Classes/Scenes/SelectLayer.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Scene/KeyCode.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "tests/Classes/Scenes/Start/StartScreensTest.h"

namespace game::test {
namespace {

class SelectSceneTest : public StartScreensTest {
  protected:
    void SetUp() override {
        StartScreensTest::SetUp();
        firstLaunchProgress();
    }
    void showSelect(int mode = 0) {
        show(mode == 1 ? ExtremeSelectScene::createScene(1) : SelectScene::createScene(mode));
    }
    static SelectScene* select() { return screen<SelectScene>(kSceneTagSelect); }
    static pe::MenuItemSprite* stageItem(int stage) {
        return select()->getStageMenu()->getChildByTag<pe::MenuItemSprite>(stage);
    }
    static int statusOf(int stage) {
        auto* normal = dynamic_cast<SelectItemSprite*>(stageItem(stage)->getNormalImage());
        return normal != nullptr ? normal->getStatus() : -1;
    }
    static std::string statuses() {
        std::string out;
        for (int stage = 1; stage <= kStageCount; ++stage) {
            out += static_cast<char>('0' + statusOf(stage));
        }
        return out;
    }
    static pe::Node* homeItem() {
        return select()->getHomeMenu()->getChildByTag(SelectScene::kHomeItemTag);
    }
};

// The buttons show the statuses of the saved progress; locked stages are disabled.
TEST_F(SelectSceneTest, ButtonsFollowTheSavedProgress) {
    showSelect();
    ASSERT_NE(select(), nullptr);
    EXPECT_EQ(statuses(), "12233333");
    for (int stage = 1; stage <= kStageCount; ++stage) {
        EXPECT_EQ(stageItem(stage)->isEnabled(), stage <= 3) << stage;
    }
    EXPECT_GT(centreOf(stageItem(1)).y, centreOf(stageItem(8)).y) << "stage 1 at the top";

    clearStages(0, 3);
    showSelect();
    EXPECT_EQ(statuses(), "00012233");
}

// English: a stage tap stops the music, pauses the tower's runner and opens the game screen of
// that stage through a fade; nothing else can be pressed on the way.
TEST_F(SelectSceneTest, AnOpenStageStartsItsRun) {
    show(TitleScene::scene());
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    showSelect();
    tapNode(stageItem(1));
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(select()->getSelectLayer()->getChildByTag(SelectLayer::kRunnerTag)->isPaused());
    EXPECT_FALSE(stageItem(1)->isEnabled());
    EXPECT_FALSE(select()->getStageMenu()->isEnabled());
    EXPECT_FALSE(select()->getHomeMenu()->isEnabled());
    tapNode(homeItem());
    tapNode(stageItem(2));
    frame();
    ASSERT_TRUE(pe::Director::getInstance().isInTransition());
    finishFade();
    auto* game = screen<GameScene>(kSceneTagGame);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStageId(), 1);
    EXPECT_EQ(game->getGameMode(), 0);
    EXPECT_FALSE(game->getIsRetry());
    EXPECT_EQ(dynamic_cast<ExtremeGameScene*>(game), nullptr);
}

// With every stage cleared, Return plays the last one.
TEST_F(SelectSceneTest, ReturnPlaysTheLastStageOnceEveryStageIsCleared) {
    clearStages(0, kStageCount);
    showSelect();
    ASSERT_EQ(statuses(), "00000000");
    pe::Director::getInstance().getEventDispatcher().dispatchKey(pe::KeyCode::Enter, true);
    pe::Director::getInstance().getEventDispatcher().dispatchKey(pe::KeyCode::Enter, false);
    frame();
    finishFade();
    auto* game = screen<GameScene>(kSceneTagGame);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStageId(), kStageCount);
}

TEST_F(SelectSceneTest, TheExtremeSelectStartsTheExtremeGame) {
    showSelect(1);
    tapNode(stageItem(1));
    frame();
    finishFade();
    auto* game = screen<ExtremeGameScene>(kSceneTagGame);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getGameMode(), 1);
}

// Japanese: the loading overlay comes first; its start button opens the game screen.
TEST_F(SelectSceneTest, JapaneseGoesThroughTheLoadingScreen) {
    setJapanese(true);
    showSelect();
    tapNode(stageItem(1));
    auto* loading = select()->getChildByTag<LoadingLayer>(SelectScene::kLoadingTag);
    ASSERT_NE(loading, nullptr);
    // Behind the overlay nothing else can be pressed.
    EXPECT_FALSE(select()->getStageMenu()->isEnabled());
    EXPECT_FALSE(select()->getHomeMenu()->isEnabled());
    frame();
    EXPECT_FALSE(pe::Director::getInstance().isInTransition());
    run(6.5f);
    ASSERT_TRUE(loading->getIsStartShown());
    tapNode(
        loading->getChildByTag(LoadingLayer::kMenuTag)->getChildByTag(LoadingLayer::kStartItemTag));
    frame();
    finishFade();
    ASSERT_NE(screen<GameScene>(kSceneTagGame), nullptr);
    EXPECT_EQ(screen<GameScene>(kSceneTagGame)->getStageId(), 1);
}

// Home, then a stage tap during the home button's 0.175 s animation: the title follows and no
// run starts.
TEST_F(SelectSceneTest, HomeThenAStageTapStartsNoGame) {
    showSelect();
    tapNode(homeItem());
    frame();
    tapNode(stageItem(1));
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 0) << "home clicks at the end of its animation";
    run(0.2f);
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
    finishFade();
    EXPECT_EQ(screenTag(), kSceneTagTitle);
    run(1.0f);
    EXPECT_EQ(screenTag(), kSceneTagTitle);
}

// An exit that begins during the home button's animation cancels it: its title never comes.
TEST_F(SelectSceneTest, AnExitCancelsTheHomeAnimation) {
    showSelect();
    tapNode(homeItem());
    select()->reloadScene();
    frame();
    ASSERT_TRUE(pe::Director::getInstance().isInTransition());
    finishFade();
    run(1.0f);
    finishFade();
    EXPECT_EQ(screenTag(), kSceneTagSelect);
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 0);
}

// A tap on an unlockable stage opens its lock popup (once); a locked stage does nothing.
TEST_F(SelectSceneTest, ALockedStageOpensTheLockPopup) {
    showSelect();
    tapNode(stageItem(4));
    EXPECT_EQ(select()->getChildByTag(SelectScene::kLockTag), nullptr);
    tapNode(stageItem(2));
    auto* lock = select()->getChildByTag<LockLayer>(SelectScene::kLockTag);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getStage(), 2);
    EXPECT_TRUE(select()->getStageMenu()->isEnabled()) << "the popup does not leave the screen";
}

// The delegate call after a video: the stage is saved unlocked and the screen rebuilds with it
// open; a call for a stage unlocked meanwhile does nothing.
TEST_F(SelectSceneTest, UnlockingRebuildsTheScreen) {
    showSelect();
    select()->unlockTouched(1);
    frame();
    EXPECT_FALSE(pe::Director::getInstance().isInTransition());
    tapNode(stageItem(3));
    ASSERT_NE(select()->getChildByTag(SelectScene::kLockTag), nullptr);
    select()->unlockTouched(3);
    EXPECT_TRUE(saved<bool>("StageUnlocked_0_3", false));
    EXPECT_EQ(select()->getChildByTag(SelectScene::kLockTag), nullptr);
    frame();
    finishFade();
    ASSERT_NE(select(), nullptr);
    EXPECT_EQ(statuses(), "12133333");
}

// The tower grows with the cleared stages; all cleared adds the mountain, the princess, the
// banner and the colour cycle.
TEST_F(SelectSceneTest, TheTowerShowsTheProgress) {
    clearStages(0, 4);
    showSelect();
    SelectLayer* layer = select()->getSelectLayer();
    ASSERT_NE(layer->getTower(), nullptr);
    EXPECT_FLOAT_EQ(layer->getTower()->getTowerHeight(), ProgressTower::heightFor(4, 480));
    EXPECT_EQ(layer->getChildByTag(SelectLayer::kBannerTag), nullptr);
    EXPECT_FLOAT_EQ(layer->getChildByTag(SelectLayer::kRunnerTag)->getPositionY(),
                    118.0f + ProgressTower::heightFor(4, 480) - 4.0f);

    clearStages(0, 8);
    showSelect();
    layer = select()->getSelectLayer();
    for (int tag :
         {SelectLayer::kMountainTag, SelectLayer::kPrincessTag, SelectLayer::kBannerTag}) {
        EXPECT_NE(layer->getChildByTag(tag), nullptr) << tag;
    }
    EXPECT_EQ(layer->getChildByTag(SelectLayer::kSkyTag)->getColor(), backColors[0]);
    run(1.5f + 0.3f);
    EXPECT_EQ(layer->getColorIndex(), 1);
    EXPECT_EQ(layer->getChildByTag(SelectLayer::kSkyTag)->getColor(), backColors[1]);
    EXPECT_EQ(layer->getChildByTag(SelectLayer::kMountainTag)->getColor(), mountainColors[1]);
    run(3.0f);
    EXPECT_EQ(layer->getColorIndex(), 0);
}

}  // namespace
}  // namespace game::test
