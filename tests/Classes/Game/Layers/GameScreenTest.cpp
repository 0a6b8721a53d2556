// The game screen as a player meets it: the run waits for the help overlay, the controller's
// touch circle, pause and continue, the end of a run and its bookkeeping, and the faults the
// screen guards against.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/Hud/ControllerSprite.h"
#include "Classes/Game/Layers/Hud/ProgressNode.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/KeyCode.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "tests/Classes/Game/Layers/GameScreenFixture.h"
#include "tests/support/SoundingAudio.h"

namespace {

using game::test::GameScreenTest;

TEST_F(GameScreenTest, TheRunWaitsForTheHelpOverlay) {
    GameScene* screen = open();
    ASSERT_NE(screen, nullptr);
    const float x = manager(screen).getPlayer()->positionX;
    run(2.0f);
    EXPECT_FALSE(screen->getIsGameStart());
    // Compared exactly, not nearly: behind the overlay the runner must not take even one small
    // step in two seconds.
    EXPECT_EQ(manager(screen).getPlayer()->positionX, x);
    // Two quick taps: one fade, one start.
    tap(Point2D(100.0f, 100.0f));
    tap(Point2D(200.0f, 300.0f));
    run(0.2f);
    EXPECT_TRUE(screen->getIsGameStart());
    // The overlay must be off the tree, not just faded, once the run has started.
    EXPECT_EQ(screen->getChildByTag(GameScene::kHelpLayerTag), nullptr);
    run(0.5f);
    EXPECT_GT(manager(screen).getPlayer()->positionX, x);
    EXPECT_EQ(audio().music, "BGM_InGame.mp3");
}

// One touch, placed relative to the button, so the rows hold whatever the button's size and
// position are.
struct CircleCase {
    const char* name;
    float dx, dy;  // from the controller's centre, in units of its radius
    bool jumps;
};

class TouchCircle : public GameScreenTest, public testing::WithParamInterface<CircleCase> {};

// The touch is sent once the entry walk is over. Before that no touch reaches the run, and the
// outside rows would pass without testing the circle.
TEST_P(TouchCircle, OnlyATouchInsideTheControllerCircleJumps) {
    const CircleCase c = GetParam();
    GameScene* screen = open();
    start();
    untilTouchesAct(screen);
    GameLayer* game = screen->getGameLayer();
    const Point2D centre = game->getButtonCenter();
    const float r = game->getButtonRadius();
    // With a radius near zero the scaled offsets would all land on the centre, and inside could
    // not be told from outside. At r = 20, for example, JustOutside touches 20.4 to the right.
    ASSERT_GT(r, 10.0f);
    // The touch arrives in screen coordinates; the circle is where the player sees the button.
    touchDown(Point2D(centre.x + c.dx * r, centre.y + c.dy * r));
    const auto* controller = game->getChildByTag<ControllerSprite>(GameLayer::kControllerTag);
    // A jump shows as upward velocity; a runner who stays on the ground has none.
    EXPECT_EQ(manager(screen).getPlayer()->velocityY > 0.0f, c.jumps);
    EXPECT_EQ(controller->getIsActive(), !c.jumps);  // pressed look only inside
    // Its end releases the look wherever it began.
    touchUp(Point2D(0.0f, 0.0f));
    EXPECT_TRUE(controller->getIsActive());
}

// The rows at 0.99 and 1.02 radii close in on the edge from both sides, one along y and one along
// x. FarAway lies about 3.6 radii out, off both axes.
INSTANTIATE_TEST_SUITE_P(Cases, TouchCircle,
                         testing::Values(CircleCase{"Centre", 0.0f, 0.0f, true},
                                         CircleCase{"InsideTheEdge", 0.0f, 0.99f, true},
                                         CircleCase{"JustOutside", 1.02f, 0.0f, false},
                                         CircleCase{"FarAway", -3.0f, 2.0f, false}),
                         [](const testing::TestParamInfo<CircleCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(GameScreenTest, ShortScreensMoveTheCourseDownButNotTheCircle) {
    GameScene* screen = open();
    GameLayer* game = screen->getGameLayer();
    // 480 units high: the layer sits 70 lower, the circle stays on the button as seen.
    EXPECT_FLOAT_EQ(game->getPositionY(), -70.0f);
    const auto* controller = game->getChildByTag<ControllerSprite>(GameLayer::kControllerTag);
    EXPECT_FLOAT_EQ(game->getButtonCenter().y, controller->getPositionY() - 70.0f);
    // On the screen: 77 % across, 106 above the bottom edge.
    EXPECT_FLOAT_EQ(game->getButtonCenter().x, 0.77f * 320.0f);
    EXPECT_FLOAT_EQ(game->getButtonCenter().y, 106.0f);
}

// The pause button hangs from the top-left corner: a tap just inside that corner pauses.
TEST_F(GameScreenTest, ATapInTheTopLeftCornerOpensThePauseWindow) {
    GameScene* screen = open();
    start();
    untilTouchesAct(screen);
    ASSERT_EQ(screen->getChildByTag(GameScene::kPauseLayerTag), nullptr);
    tap(Point2D(12.5f + 4.0f, 480.0f - 15.0f - 4.0f));
    run(0.3f);  // the button's press animation, then the pause
    EXPECT_NE(screen->getChildByTag(GameScene::kPauseLayerTag), nullptr);
}

// Goes in by the Escape key and out by the screen's own continue call, checking the runner, the
// music and the effects on both sides.
TEST_F(GameScreenTest, PauseStopsTheRunAndContinueResumesIt) {
    GameScene* screen = open();
    start();
    run(1.0f);
    const float x = manager(screen).getPlayer()->positionX;
    pe::Director::getInstance().getEventDispatcher().dispatchKey(pe::KeyCode::Escape, true);
    ASSERT_NE(screen->getChildByTag(GameScene::kPauseLayerTag), nullptr);
    EXPECT_EQ(audio().musicState, pe::SilentAudio::MusicState::Paused);
    EXPECT_EQ(audio().effectPauses, 1);
    run(1.0f);
    EXPECT_EQ(manager(screen).getPlayer()->positionX, x);
    // A controller key while paused does not reach the run.
    pe::Director::getInstance().getEventDispatcher().dispatchKey(pe::KeyCode::Space, true);
    // A jump would give a positive velocity at once, so zero or falling means the key was held
    // back.
    EXPECT_LE(manager(screen).getPlayer()->velocityY, 0.0f);
    // Sent while still paused, so that no key is left held when the run continues.
    pe::Director::getInstance().getEventDispatcher().dispatchKey(pe::KeyCode::Space, false);

    // Called directly, without a touch on the overlay, so the test takes the pause layer off the
    // screen itself.
    screen->restartTouched();
    screen->removeChildByTag(GameScene::kPauseLayerTag);
    EXPECT_EQ(audio().musicState, pe::SilentAudio::MusicState::Playing);
    EXPECT_EQ(audio().effectResumes, 1);
    run(0.5f);
    // The runner was at x for the whole pause, so any gain comes from the half second after it.
    EXPECT_GT(manager(screen).getPlayer()->positionX, x);
}

// The music is already paused when the screen's pause begins. Continuing must leave it as it was
// found, so any state but Playing will do.
TEST_F(GameScreenTest, ContinueResumesMusicOnlyIfItWasPlaying) {
    GameScene* screen = open();
    start();
    SoundManager::getInstance()->pauseBgm();  // e.g. silenced before the pause
    screen->pauseTouched();
    screen->restartTouched();
    EXPECT_NE(audio().musicState, pe::SilentAudio::MusicState::Playing);
}

// Tries both ways into a pause, the button's and the screen's own, after the run has ended. A
// pause layer here would lie together with the result.
TEST_F(GameScreenTest, NoPauseOnceTheRunIsOver) {
    GameScene* screen = open();
    start();
    screen->endGame(false);
    screen->pauseTouched();
    screen->pauseGame();
    EXPECT_EQ(screen->getChildByTag(GameScene::kPauseLayerTag), nullptr);
    run(0.3f);
    EXPECT_NE(screen->getChildByTag(GameScene::kEndingLayerTag), nullptr);  // the result, alone
}

// The first call decides. It counts one trial, unlocks stage 2 and marks the run cleared; the
// repeat must not count a second trial, and the late false must not take the clear back.
TEST_F(GameScreenTest, ASecondEndOfTheRunChangesNothing) {
    GameScene* screen = open();
    start();
    screen->endGame(true);
    screen->endGame(true);
    screen->endGame(false);
    EXPECT_EQ(PrivateUserDefault::getStageTrials(1), 1);
    EXPECT_TRUE(PrivateUserDefault::getStageUnlocked(0, 2));
    EXPECT_TRUE(screen->getIsCleared());
}

// Leaving for the title from the pause window: the effects the pause held are stopped (they
// would keep their mixer channels for ever) and the button's own sound is heard.
TEST_F(GameScreenTest, TheTitleButtonIsHeardAndThePausedEffectsStop) {
    GameScene* screen = open();
    start();
    game::test::SoundingAudio& mixer = game::test::SoundingAudio::install();
    screen->getGameLayer()->boundPlayer();  // a wall sound still sounding at the pause
    screen->pauseTouched();
    ASSERT_EQ(mixer.pausedChannels(), 1);
    ASSERT_TRUE(mixer.isHeard("SE_Enter.mp3"));  // the pause button's
    mixer.stopEffect(mixer.lastId);              // that press is over; the wall still waits

    screen->titleTouched();
    EXPECT_EQ(mixer.effectStops, 1);
    EXPECT_EQ(mixer.pausedChannels(), 0);
    EXPECT_FALSE(mixer.isHeard("SE_Wall.mp3"));
    EXPECT_TRUE(mixer.isHeard("SE_Enter.mp3")) << "the title button is silent";
    EXPECT_TRUE(screen->getIsGameOver());
    // Through the fade to the title: nothing silences the press on the way.
    run(0.4f);
    EXPECT_TRUE(mixer.isHeard("SE_Enter.mp3"));
    EXPECT_EQ(audio().music, "BGM_Title.mp3");
}

TEST_F(GameScreenTest, ANewRunShowsAnEmptyMeter) {
    GameScene* screen = open();
    EXPECT_EQ(screen->getPercentage(), 0);
    const auto* progress = screen->getChildByTag<ProgressNode>(GameScene::kProgressTag);
    EXPECT_FLOAT_EQ(progress->getPercentage(), 0.0f);
}

// One row of the decision about the ending: the saved state it depends on, the percentage reached
// and the status number expected.
struct StatusCase {
    const char* name;
    int trials;  // before the run ended (the run adds one)
    int percentage;
    bool best;
    bool reviewDone;
    int status;
};

class EndingStatus : public GameScreenTest, public testing::WithParamInterface<StatusCase> {};

// The saved values are set after open(), so nothing done while opening can change them before the
// check. checkEndingStatus() is called directly, without ending a run, so the trial count is
// exactly the row's.
TEST_P(EndingStatus, FollowsBestPercentageTrialsAndReview) {
    const StatusCase c = GetParam();
    GameScene* screen = open();
    PrivateUserDefault::setStageTrials(1, c.trials);
    PrivateUserDefault::setIsReviewDone(c.reviewDone);
    RewardManager::getInstance()->setIsBestRecord(c.best);
    EXPECT_EQ(screen->checkEndingStatus(c.percentage), c.status);
}

// The rows show which rule wins. A best record gives 1 even at 10 percent, and 80 percent gives 1
// even after 9 trials. Five trials at 50 percent give 3, but 0 once the review is done. Three
// trials give 2 at 14 percent and 0 at 15, while two trials give 0 even at 5.
INSTANTIATE_TEST_SUITE_P(
    Table, EndingStatus,
    testing::Values(StatusCase{"BestRecord", 0, 10, true, false, 1},
                    StatusCase{"EightyPercent", 9, 80, false, false, 1},
                    StatusCase{"FifthTrialAsksForAReview", 5, 50, false, false, 3},
                    StatusCase{"ReviewOnlyOnce", 5, 50, false, true, 0},
                    StatusCase{"ManyTrialsLowPercentage", 3, 14, false, true, 2},
                    StatusCase{"FifteenIsNotLow", 3, 15, false, true, 0},
                    StatusCase{"TwoTrialsLowPercentage", 2, 5, false, false, 0},
                    StatusCase{"FirstTry", 0, 50, false, false, 0}),
    [](const testing::TestParamInfo<StatusCase>& p) { return std::string(p.param.name); });

// The status only says the prompt is due: the ending screen uses the prompt up when it shows
// it, so an ending that could not show it leaves it due for the next one.
TEST_F(GameScreenTest, TheReviewPromptStaysDueUntilItIsShown) {
    GameScene* screen = open();
    PrivateUserDefault::setStageTrials(1, 7);
    EXPECT_EQ(screen->checkEndingStatus(40), 3);
    EXPECT_FALSE(PrivateUserDefault::getIsReviewDone());
    EXPECT_EQ(screen->checkEndingStatus(40), 3);
    GameScene::setIsReviewDone();  // what the ending screen does when it shows the prompt
    EXPECT_EQ(screen->checkEndingStatus(40), 0);
}

// The result says whether a stage was newly opened, so both the last stage and a repeated call
// give false. Progress is kept per mode: clearing stage 3 of mode 1 opens stage 4 of mode 1.
TEST_F(GameScreenTest, ClearingStageEightUnlocksNothing) {
    EXPECT_FALSE(GameScene::unlockNextStage(0, 8));
    EXPECT_TRUE(GameScene::unlockNextStage(1, 3));
    EXPECT_TRUE(PrivateUserDefault::getStageUnlocked(1, 4));
    EXPECT_FALSE(GameScene::unlockNextStage(1, 3));  // already open
}

TEST_F(GameScreenTest, ARestartFromABorderTheStageDoesNotHaveStartsFromTheBeginning) {
    // Must exist before open(), because the message is logged while the screen is being made.
    LogCapture log;
    GameScene* screen = open(1, 0, 5);  // stage 1 has no fifth border
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(log.contains("has no area border 5"));
    EXPECT_FALSE(RewardManager::getInstance()->getIsRestart());
    start();
    run(1.0f);
    // From the beginning: a second into the run the runner is near the start of the course.
    EXPECT_LT(manager(screen).getPlayer()->positionX, 400.0f);
    EXPECT_GT(manager(screen).getPlayer()->positionX, 0.0f);
}

// A game layer whose simulation could not be made.
class NoManagerLayer : public GameLayer {
  public:
    // init() runs on the finished object, so a virtual call made in it reaches the empty override
    // below; from a base constructor it would not.
    static std::unique_ptr<NoManagerLayer> make() {
        std::unique_ptr<NoManagerLayer> layer(new NoManagerLayer());
        layer->init(0, 1, nullptr);
        return layer;
    }
    // Left empty so that the layer goes on without a manager.
    void initManager(DMObjectsDelegate*) override {}
};

TEST_F(GameScreenTest, AStartWithoutASimulationIsReportedAndStepsNothing) {
    LogCapture log;
    // The scene takes ownership; the raw pointer stays valid while the layer is on the scene.
    NoManagerLayer* layer = scene()->addChild(NoManagerLayer::make());
    layer->startGame();
    EXPECT_TRUE(log.contains("Assert failed: manager is nullptr..."));
    EXPECT_FALSE(layer->getIsUpdating());
    // Touches the very centre of the button, so it cannot be the circle that turns the touch away.
    layer->touchBegan(layer->getButtonCenter());
    layer->touchEnded(layer->getButtonCenter());
    run(0.5f);  // nothing to step, nothing crashes
}

TEST_F(GameScreenTest, AScreenWithoutItsPicturesStillPlays) {
    // SetUp() has already loaded the sheet, so the frames have to be dropped here, before the
    // screen looks for them.
    pe::SpriteFrameCache::getInstance().removeAll();
    LogCapture log;
    GameScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(log.contains("main_icon_home.png"));
    start();
    run(3.0f);
    // The distance run comes from the simulation, which must not depend on any picture having been
    // found.
    EXPECT_GT(manager(screen).getPlayer()->positionX, 100.0f);
}

}  // namespace
