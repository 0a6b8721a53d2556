// Presses that arrive at awkward moments of the flow: during fades, just after a screen's
// entry while its one-shot callbacks are pending, twice in a row, and on a screen that is
// already leaving. None may start anything twice, crash, or save anything twice.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Scenes/EndingScene.h"
#include "Classes/Scenes/SelectScene.h"
#include "Classes/Scenes/SplashLayer.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Scene/Director.h"
#include "tests/game/GameFlowTest.h"

namespace game::test {
namespace {

class FlowRacesTest : public GameFlowTest {
  protected:
    // Launch, Start, the select screen of the normal mode.
    void toSelect() {
        launch();
        ASSERT_NE(title(), nullptr);
        tapNode(titleItem(TitleScene::kMainMenuTag, TitleScene::kStartItemTag));
        step();
        ASSERT_TRUE(settle());
        ASSERT_NE(select(), nullptr);
    }
    // From the select screen to stage 1's game screen behind its help overlay.
    void toGame() {
        ASSERT_NO_FATAL_FAILURE(toSelect());
        tapNode(stageButton(1));
        step();
        ASSERT_TRUE(settle());
        ASSERT_NE(game(), nullptr);
    }
    int prefixed(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : native_.calls) {
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

// Taps on every button's place while the fades run reach nothing: one select screen, one game
// screen whose help overlay still waits, one retry.
TEST_F(FlowRacesTest, TapsDuringFadesReachNothing) {
    launch();
    const Point2D start = centreOf(titleItem(TitleScene::kMainMenuTag, TitleScene::kStartItemTag));
    // Two presses within one frame: the second finds the title already leaving.
    tap(start);
    tap(start);
    step();
    ASSERT_TRUE(inTransition());
    EXPECT_EQ(effectCount(kButtonSound), 1);
    for (int i = 0; i < 200 && inTransition(); ++i) {
        tap(start);
        tapScreen();
        step();
    }
    ASSERT_NE(select(), nullptr);
    const Point2D stage1 = centreOf(stageButton(1));
    const Point2D home = centreOf(homeButton());
    tap(stage1);
    step();
    ASSERT_TRUE(inTransition());
    for (int i = 0; i < 200 && inTransition(); ++i) {
        tap(stage1);
        tap(home);
        tapScreen();
        step();
    }
    ASSERT_NE(game(), nullptr);
    EXPECT_NE(game()->getChildByTag(GameScene::kHelpLayerTag), nullptr);
    EXPECT_FALSE(game()->getIsGameStart()) << "a tap during the fade started the run";
    EXPECT_EQ(calls("sendStartTracking(1)"), 1);
    frames(1.0f);
    ASSERT_NE(game(), nullptr) << "a second game screen or another screen followed";

    // A failed run; on its ending, retry, and keep tapping retry and title through the fade.
    ASSERT_TRUE(playRun(TouchScript()));
    ASSERT_TRUE(waitFor([] { return ending() != nullptr; }, 3.0f));
    EXPECT_EQ(savedInt("StageTrials_1"), 1);
    const auto before = savedItems();
    const Point2D retry = centreOf(endingItem(EndingScene::kRetryItemTag));
    const Point2D toTitle = centreOf(endingItem(EndingScene::kTitleItemTag));
    tap(retry);
    tap(toTitle);  // the same frame: the screen is already leaving
    step();
    ASSERT_TRUE(inTransition());
    for (int i = 0; i < 200 && inTransition(); ++i) {
        tap(retry);
        tap(toTitle);
        step();
    }
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(game()->getIsRetry());
    frames(1.0f);
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(savedItems(), before) << "nothing is saved by leaving the ending";
}

// Start pressed 0.2 s after a title's entry, before its 0.45 s interstitial decision: the
// decision and its icon request never come, and one select screen opens.
TEST_F(FlowRacesTest, StartBeforeTheTitlesInterstitialDecision) {
    ASSERT_NO_FATAL_FAILURE(toSelect());
    // A title that is not the launch's: from the select screen's home button.
    tapNode(homeButton());
    ASSERT_TRUE(waitFor([] { return title() != nullptr; }, 3.0f));
    // Its entry has just finished. Left alone it would decide 0.45 s later (and ask for the
    // icon again): here the next title proves it.
    const int icons = calls("showIconAd(1)");
    frames(0.2f);
    tapNode(titleItem(TitleScene::kMainMenuTag, TitleScene::kStartItemTag));
    frames(0.1f);
    ASSERT_TRUE(inTransition());
    frames(0.5f);  // past the title's 0.45 s, still in the fade
    EXPECT_EQ(calls("showIconAd(1)"), icons);
    EXPECT_EQ(calls("showAdSplash(1)"), 0);
    ASSERT_TRUE(settle());
    ASSERT_NE(select(), nullptr);
    frames(1.0f);
    EXPECT_NE(select(), nullptr);
    // The control: a title left alone asks for the icon again 0.45 s after its entry.
    tapNode(homeButton());
    ASSERT_TRUE(waitFor([] { return title() != nullptr; }, 3.0f));
    const int entered = calls("showIconAd(1)");
    frames(0.5f);
    EXPECT_EQ(calls("showIconAd(1)"), entered + 1);
}

// Retry pressed 0.1 s after the ending's entry, before its 0.25 s prompt decision: the review
// prompt that was due never appears on the leaving screen, the trial is counted once, and the
// prompt stays due: the next failed run's ending shows it and only then uses it up.
TEST_F(FlowRacesTest, RetryBeforeTheEndingsPrompt) {
    native_.canAdRect = true;  // a platform that can show the prompt's advertisement
    // A returning player: the fifth trial of stage 1 is due for the review prompt; the best
    // distance is far beyond the first pit, so the failed run is not a best.
    PrivateUserDefault::setStageTrials(1, 4);
    PrivateUserDefault::setBestRecord(1, 5000);
    ASSERT_NO_FATAL_FAILURE(toGame());
    ASSERT_TRUE(playRun(TouchScript()));
    ASSERT_TRUE(waitFor([] { return ending() != nullptr; }, 3.0f));
    EndingScene* leaving = ending();
    EXPECT_EQ(leaving->getEndingStatus(), 3);
    EXPECT_FALSE(savedBool("IsReviewDone")) << "used up before the prompt could appear";
    EXPECT_EQ(savedInt("StageTrials_1"), 5);
    frames(0.1f);
    tapNode(endingItem(EndingScene::kRetryItemTag));
    step();
    ASSERT_TRUE(inTransition());
    for (int i = 0; i < 200 && inTransition(); ++i) {
        EXPECT_EQ(leaving->getChildByTag(EndingScene::kSplashTag), nullptr);
        step();
    }
    EXPECT_EQ(prefixed("shiftSplashRectAd("), 0) << "a prompt was made for a leaving screen";
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(game()->getIsRetry());
    EXPECT_EQ(savedInt("StageTrials_1"), 5);
    EXPECT_FALSE(savedBool("IsReviewDone"));

    // The sixth run fails as well: its ending is still due for the prompt and shows it.
    ASSERT_TRUE(playRun(TouchScript()));
    ASSERT_TRUE(waitFor([] { return ending() != nullptr; }, 3.0f));
    EXPECT_EQ(ending()->getEndingStatus(), 3);
    EXPECT_FALSE(savedBool("IsReviewDone"));
    frames(0.3f);
    const auto* prompt = ending()->getChildByTag<SplashLayer>(EndingScene::kSplashTag);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getSplashType(), SplashLayer::kTypeReview);
    EXPECT_EQ(prefixed("shiftSplashRectAd("), 1);
    EXPECT_TRUE(savedBool("IsReviewDone"));
    EXPECT_EQ(savedInt("StageTrials_1"), 6);
}

// Two taps on the help overlay, in one frame and during its fade: one run starts.
TEST_F(FlowRacesTest, ADoubleTapOnTheHelpStartsOneRun) {
    ASSERT_NO_FATAL_FAILURE(toGame());
    GameScene* screen = game();
    tapScreen();
    tapScreen();
    step();
    tapScreen();
    ASSERT_TRUE(waitFor([screen] { return screen->getIsGameStart(); }, 1.0f));
    frames(0.5f);
    tapScreen();
    EXPECT_EQ(log_.count("virtual void GameScene::startGame()"), 1);
    EXPECT_EQ(calls("sendStartTracking(1)"), 1);
    EXPECT_EQ(screen->getChildByTag(GameScene::kHelpLayerTag), nullptr);
    frames(0.5f);
    EXPECT_EQ(game(), screen);
}

// Home, then a stage tap during the home button's 0.175 s animation: the title comes, no game
// screen is built, nothing is saved.
TEST_F(FlowRacesTest, HomeThenAStageTapStartsNoGame) {
    ASSERT_NO_FATAL_FAILURE(toSelect());
    const auto before = savedItems();
    tapNode(homeButton());
    step();
    tapNode(stageButton(1));
    frames(0.1f);
    tapNode(stageButton(1));
    ASSERT_TRUE(waitFor([] { return title() != nullptr || game() != nullptr; }, 3.0f));
    EXPECT_NE(title(), nullptr);
    frames(1.0f);
    EXPECT_EQ(game(), nullptr);
    EXPECT_EQ(prefixed("sendStartTracking("), 0);
    EXPECT_EQ(savedItems(), before);
    EXPECT_EQ(audio().music, "BGM_Title.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "the stage tap stopped the music";
}

}  // namespace
}  // namespace game::test
