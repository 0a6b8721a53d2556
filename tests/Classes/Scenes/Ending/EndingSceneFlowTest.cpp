// Leaving the ending screen: retry, title and the continue, each once, and nothing left
// scheduled on the screen after its exit has begun.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Scenes/ExtremeEndingScene.h"
#include "Classes/Scenes/RewardLayer.h"
#include "tests/Classes/Scenes/Ending/EndingSceneTest.h"

namespace game::test {
namespace {

enum class Press { Retry, Title };

struct LeaveCase {
    const char* name;
    int mode;
    bool cleared;
    Press press;
    int screenTag;  // of the screen that follows
    bool extremeGame;
};

// Failure messages name the case, not its bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class EndingLeaveTest : public EndingSceneTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(EndingLeaveTest, ReplacesTheScreenThroughAShortFade) {
    const LeaveCase& c = GetParam();
    auto next = c.mode == 1
                    ? ExtremeEndingScene::createScene(1, 4, c.cleared ? 100 : 50, c.cleared, 0)
                    : EndingScene::createScene(0, 4, c.cleared ? 100 : 50, c.cleared, 0);
    enter(std::move(next));
    ASSERT_NE(ending(), nullptr);
    const auto before = savedItems();
    audio().effects.clear();

    tap(c.press == Press::Retry ? kRetryAt : kTitleAt);
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
    EXPECT_TRUE(ending()->getIsLeaving());
    run(0.25f);
    EXPECT_TRUE(pe::Director::getInstance().isInTransition());
    run(0.1f);
    ASSERT_FALSE(pe::Director::getInstance().isInTransition());
    pe::Node* next_screen = screen(c.screenTag);
    ASSERT_NE(next_screen, nullptr);
    if (c.screenTag == 2) {
        auto* game = dynamic_cast<GameScene*>(next_screen);
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(game->getIsRetry());
        EXPECT_EQ(game->getStageId(), 4);
        EXPECT_EQ(game->getGameMode(), c.mode);
        EXPECT_EQ(dynamic_cast<ExtremeGameScene*>(game) != nullptr, c.extremeGame);
        EXPECT_EQ(RewardManager::getInstance()->getArea(), 0);
    }
    // The ending screen itself stores nothing on the way out; a retried game screen notes that
    // the stage has been entered before.
    auto after = savedItems();
    after.erase(PrivateUserDefault::getKeyName("InitialPlay_%d", 4));
    auto expected = before;
    expected.erase(PrivateUserDefault::getKeyName("InitialPlay_%d", 4));
    EXPECT_EQ(after, expected);
}

const LeaveCase kLeaveCases[] = {
    {"FailedRetryStartsTheGameAgain", 0, false, Press::Retry, 2, false},
    {"ExtremeFailedRetryStartsTheExtremeGame", 1, false, Press::Retry, 2, true},
    {"FailedTitle", 0, false, Press::Title, 0, false},
    {"ClearedTitle", 0, true, Press::Title, 0, false},
    {"ExtremeClearedTitle", 1, true, Press::Title, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Presses, EndingLeaveTest, testing::ValuesIn(kLeaveCases),
                         [](const testing::TestParamInfo<LeaveCase>& p) {
                             return std::string(p.param.name);
                         });

// The prompt of a failed run would come 0.25 s (15 frames at 60 Hz) after the entry; pressing
// to leave before then cancels it, also when the press falls just before the frame in which the
// prompt is due (that frame's update comes before the scene switch).
class PromptCancelTest : public EndingSceneTest, public testing::WithParamInterface<int> {};

TEST_P(PromptCancelTest, RetryBeforeThePromptCancelsIt) {
    CommonFunction::setRandomSource([] { return 0u; });
    enterEnding(0, 2, 30, false, 3);  // status 3: the review prompt is always due
    ASSERT_NE(ending(), nullptr);
    for (int n = 0; n < GetParam(); ++n) {
        frame();
    }
    ASSERT_EQ(ending()->getChildByTag(EndingScene::kSplashTag), nullptr);
    tap(kRetryAt);
    tap(kRetryAt);  // a second press in the same moment
    run(1.0f);
    EXPECT_EQ(log_.count("needSplash"), 0);
    EXPECT_EQ(calls("shiftSplashRectAd("), 0);
    EXPECT_EQ(calls("showIconAd(5)"), 0);
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
    auto* game = screen<GameScene>(2);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(savedBool("InitialPlay_2"));
}

INSTANTIATE_TEST_SUITE_P(PressFrames, PromptCancelTest, testing::Values(0, 6, 14),
                         [](const testing::TestParamInfo<int>& p) {
                             return "AfterFrame" + std::to_string(p.param);
                         });

TEST_F(EndingSceneTest, RetryPressedAgainOnTheNextFramesStartsOneGame) {
    enterEnding(0, 6, 50, false, 0);
    ASSERT_NE(ending(), nullptr);
    const auto trialsBefore = PrivateUserDefault::getStageTrials(6);
    tap(kRetryAt);
    tap(kTitleAt);
    frame();
    tap(kRetryAt);  // touches are off during the fade, and the screen is leaving anyway
    frame();
    tap(kRetryAt);
    run(0.4f);
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
    ASSERT_NE(screen<GameScene>(2), nullptr);
    EXPECT_EQ(screen(0), nullptr);
    EXPECT_EQ(PrivateUserDefault::getStageTrials(6), trialsBefore);
    EXPECT_TRUE(savedBool("InitialPlay_6"));
}

TEST_F(EndingSceneTest, AnExitThatBeginsBeforeThePromptCancelsIt) {
    enterEnding(0, 2, 30, false, 3);
    ASSERT_NE(ending(), nullptr);
    ASSERT_TRUE(ending()->isScheduled("checkSetSplash"));
    // A slow fade keeps the leaving screen running past the prompt's time.
    pe::Director::getInstance().replaceScene(pe::TransitionFade::create(1.0f, pe::Scene::create()));
    run(1.2f);
    EXPECT_FALSE(pe::Director::getInstance().isInTransition());
    EXPECT_EQ(log_.count("needSplash"), 0);
    EXPECT_EQ(calls("shiftSplashRectAd("), 0);
}

struct ContinueCase {
    const char* name;
    int mode;
    int area;
};

// Failure messages name the case, not its bytes.
void PrintTo(const ContinueCase& c, std::ostream* os) {
    *os << c.name;
}

class ContinueTest : public EndingSceneTest, public testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueTest, AWatchedVideoRestartsFromTheAreaReached) {
    const ContinueCase& c = GetParam();
    makeRewardReady(c.area);
    enter(c.mode == 1 ? ExtremeEndingScene::createScene(1, 3, 45, false, 1)
                      : EndingScene::createScene(0, 3, 45, false, 1));
    ASSERT_NE(ending(), nullptr);
    ASSERT_TRUE(ending()->getIsRewardShown());
    tap(kOfferRestartAt);
    ASSERT_EQ(video_.requests, 1);
    video_.didVideoAdShowFinish(true);
    video_.reportVideoAdClosed();
    EXPECT_FALSE(ending()->getIsLeaving());  // one frame later
    frame();
    EXPECT_TRUE(ending() == nullptr || ending()->getIsLeaving());
    run(0.35f);
    auto* game = screen<GameScene>(2);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->getIsRetry());
    EXPECT_EQ(game->getStageId(), 3);
    EXPECT_EQ(dynamic_cast<ExtremeGameScene*>(game) != nullptr, c.mode == 1);
    EXPECT_EQ(RewardManager::getInstance()->getArea(), c.area);
    EXPECT_TRUE(savedBool("InitialReward"));
    EXPECT_TRUE(savedBool("InitialPlay_3"));
}

INSTANTIATE_TEST_SUITE_P(Modes, ContinueTest,
                         testing::Values(ContinueCase{"NormalFromArea1", 0, 1},
                                         ContinueCase{"NormalFromArea2", 0, 2},
                                         ContinueCase{"ExtremeFromArea1", 1, 1}),
                         [](const testing::TestParamInfo<ContinueCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(EndingSceneTest, CancellingTheOfferStartsTheEndingMusicAndShowsTheIconAd) {
    makeRewardReady();
    enterEnding(0, 3, 45, false, 1);
    ASSERT_NE(ending(), nullptr);
    EXPECT_EQ(audio().musicState, pe::SilentAudio::MusicState::Stopped);
    native_.calls.clear();
    tap(kOfferCancelAt);
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kRewardTag), nullptr);
    EXPECT_EQ(calls("showIconAd(2)"), 1);
    EXPECT_EQ(audio().music, "BGM_Ending.wav");
    EXPECT_EQ(audio().musicState, pe::SilentAudio::MusicState::Playing);
    // The buttons under the offer work again: retry leaves.
    tap(kRetryAt);
    EXPECT_TRUE(ending()->getIsLeaving());
}

TEST_F(EndingSceneTest, GoingToTheBackgroundClosesAnOpenPrompt) {
    enterEnding(0, 2, 30, false, 3);
    run(0.3f);
    ASSERT_NE(ending()->getChildByTag(EndingScene::kSplashTag), nullptr);
    native_.calls.clear();
    ending()->closeSplashLayer();
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kSplashTag), nullptr);
    EXPECT_EQ(calls("showIconAd(2)"), 1);
    EXPECT_EQ(log_.count("virtual void EndingScene::splashCloseTouched()"), 1);
    ending()->closeSplashLayer();  // nothing open: nothing happens
    EXPECT_EQ(calls("showIconAd(2)"), 1);
}

}  // namespace
}  // namespace game::test
