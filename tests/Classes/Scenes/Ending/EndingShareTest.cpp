// Sharing from the ending screen: the progress text after a failed run (through the share
// prompt), the picture after a clear (only once it has been saved), the Extreme mode's text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Native/PlatformAddresses.h"
#include "Classes/Scenes/ExtremeEndingScene.h"
#include "Classes/Scenes/ShareText.h"
#include "Classes/Scenes/SplashLayer.h"
#include "tests/Classes/Scenes/Ending/EndingSceneTest.h"

namespace game::test {
namespace {

// The address is joined into the expected texts below, so they follow the store page constant when
// it changes.
const std::string kUrl = PlatformAddresses::kStorePageUrl;

// The Yes button of a prompt raised by `shift` (units) above its lowest place.
Point2D promptYesAt(int shift) {
    // Yes is the left of two buttons 110 wide with a gap of 20, centred on x = 160, so its centre
    // is 160 - 10 - 55 = 95. Its height is counted from the frame's bottom at shift + 60: a shift
    // of 20 gives 372.5, no shift 352.5. A change to the prompt's layout has to be repeated here,
    // or the taps miss.
    return {160 - 20 / 2.0f - 110 / 2.0f, shift + 60 + 10 + 250 + 32.5f};
}

// One failed run and the whole text it must post. `expected` is compared inside the recorded call,
// so a single differing character fails the case.
struct ProgressCase {
    const char* name;
    bool japanese;
    int stage;
    int percentage;
    std::string expected;
};

// Failure messages name the case, not its bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgressShareTest : public EndingSceneTest,
                          public testing::WithParamInterface<ProgressCase> {};

// Follows one press of Yes from the prompt to the platform: the run's stage and percentage have to
// survive from the creation of the screen to the posted text.
TEST_P(ProgressShareTest, TheSharePromptPostsHowFarTheRunGot) {
    const ProgressCase& c = GetParam();
    setJapanese(c.japanese);
    CommonFunction::setRandomSource([] { return 4u; });  // even: status 1 prompts; shift 20
    enterEnding(0, c.stage, c.percentage, false, 1);
    // enterEnding returns when the fade has ended; the prompt appears a little later, so it needs
    // this extra time.
    run(0.3f);
    auto* prompt = ending()->getChildByTag<SplashLayer>(EndingScene::kSplashTag);
    ASSERT_NE(prompt, nullptr);
    ASSERT_EQ(prompt->getSplashType(), SplashLayer::kTypeShare);
    // Drops the calls made while the screen and its prompt came up, so that the exact count of two
    // below covers the tap alone.
    native_.calls.clear();
    tap(promptYesAt(20));
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kSplashTag), nullptr);
    ASSERT_EQ(native_.calls.size(), 2u);
    // The order is part of the check: the icon advertisement changes back first, then the text
    // goes out.
    EXPECT_EQ(native_.calls[0], "showIconAd(2)");
    EXPECT_EQ(native_.calls[1], "launchTwitter(" + c.expected + ")");
    EXPECT_EQ(log_.count("virtual void EndingScene::twitterTouched()"), 1);
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
}

const ProgressCase kProgressCases[] = {
    {"EnglishStage4At37", false, 4, 37,
     "Android App Game \"PLOVANTIS\" Get 37% in STAGE 4 #PLOVANTIS " + kUrl},
    {"JapaneseStage4At37", true, 4, 37,
     "Android アプリゲーム「プロヴァンティス」 ステージ4で37％突破！！ #プロヴァンティス " + kUrl},
    {"EnglishStage8At99", false, 8, 99,
     "Android App Game \"PLOVANTIS\" Get 99% in STAGE 8 #PLOVANTIS " + kUrl},
};

// GoogleTest builds test names from this string, so each `name` must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Texts, ProgressShareTest, testing::ValuesIn(kProgressCases),
                         [](const testing::TestParamInfo<ProgressCase>& p) {
                             return std::string(p.param.name);
                         });

class PictureShareTest : public EndingSceneTest {
  protected:
    // A cleared run of stage 5 opens no prompt, so the share button can be tapped at once. The
    // check for the screen is needed here because a fatal failure inside enterEnding only leaves
    // that helper, while one in SetUp keeps the test body from running.
    void SetUp() override {
        EndingSceneTest::SetUp();
        enterEnding(0, 5, 100, true, 1);
        ASSERT_NE(ending(), nullptr);
        native_.calls.clear();
    }
    std::string picturePath() const { return dataFolder() + "/bestshot.jpg"; }
    // The closing bracket makes calls() match by prefix, so shares are counted whatever their text
    // and path.
    int shares() const { return calls("launchTwitterWithImage("); }
};

// The press only marks a capture as pending. Drawing the next frame saves the picture, and the
// share follows from the successful save within that same frame.
TEST_F(PictureShareTest, SharesThePictureOnceItIsSaved) {
    renderer_->setSaveResult(true);
    tap(kShareAt);
    EXPECT_TRUE(ending()->getIsCapturePending());
    EXPECT_EQ(shares(), 0);  // the picture is taken after the next frame is drawn
    frame();
    ASSERT_EQ(renderer_->getSaves().size(), 1u);
    EXPECT_EQ(renderer_->getSaves()[0].path, picturePath());
    EXPECT_EQ(renderer_->getSaves()[0].format, pe::ImageFormat::Jpeg);
    ASSERT_EQ(native_.calls.size(), 1u);
    EXPECT_EQ(native_.calls[0],
              "launchTwitterWithImage(" + ShareText::titleText(false) + ", " + picturePath() + ")");
    EXPECT_FALSE(ending()->getIsCapturePending());
    EXPECT_EQ(EndingScene::screenshotPath(), picturePath());
}

// getSaves() counts attempts, failed ones too, hence 1 and then 2. The pending mark has to be
// cleared after a failure as well, or the second press would be ignored.
TEST_F(PictureShareTest, AFailedSaveSharesNothingAndTheNextPressTriesAgain) {
    renderer_->setSaveResult(false);
    tap(kShareAt);
    frame();
    EXPECT_EQ(renderer_->getSaves().size(), 1u);
    EXPECT_EQ(shares(), 0);
    // A failed picture does not fall back to a post with text only.
    EXPECT_EQ(calls("launchTwitter("), 0);
    EXPECT_FALSE(ending()->getIsCapturePending());
    renderer_->setSaveResult(true);
    tap(kShareAt);
    frame();
    EXPECT_EQ(renderer_->getSaves().size(), 2u);
    EXPECT_EQ(shares(), 1);
}

// The second frame would reveal a press that had been queued instead of dropped.
TEST_F(PictureShareTest, PressesWhileThePictureIsPendingAreIgnored) {
    renderer_->setSaveResult(true);
    tap(kShareAt);
    tap(kShareAt);
    tap(kShareAt);
    frame();
    frame();
    EXPECT_EQ(renderer_->getSaves().size(), 1u);
    EXPECT_EQ(shares(), 1);
}

// Both taps come before a frame is drawn, so the save is still pending when the screen starts to
// leave. Half a second outlasts the 0.4 s fade, after which the screen tagged 0 must be running.
TEST_F(PictureShareTest, APictureSavedAfterTheScreenBeganToLeaveIsNotShared) {
    renderer_->setSaveResult(true);
    tap(kShareAt);
    tap(kTitleAt);
    run(0.5f);
    EXPECT_EQ(shares(), 0);
    EXPECT_NE(screen(0), nullptr);
}

// The 5 is the stage given to enterEnding in SetUp.
TEST_F(PictureShareTest, TheRankingButtonOpensTheStagesLeaderboard) {
    tap(kRankingAt);
    EXPECT_EQ(native_.calls, std::vector<std::string>{"leaderBoardAndroid(5)"});
    EXPECT_EQ(log_.count("virtual void EndingScene::rankingTouched()"), 1);
}

struct ExtremeShareCase {
    const char* name;
    bool japanese;
    bool cleared;
};

// Failure messages name the case, not its bytes.
void PrintTo(const ExtremeShareCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtremeShareTest : public EndingSceneTest,
                         public testing::WithParamInterface<ExtremeShareCase> {};

// A cleared run shares by the button, a failed one through the prompt's Yes. Both must post the
// same title text, with neither picture nor progress.
TEST_P(ExtremeShareTest, PostsTheGamesTextWithoutAPicture) {
    const ExtremeShareCase& c = GetParam();
    setJapanese(c.japanese);
    CommonFunction::setRandomSource([] { return 0u; });  // status 0 prompts to share; no shift
    // Saving would succeed, so an empty list of saves means that no picture was even tried.
    renderer_->setSaveResult(true);
    enter(ExtremeEndingScene::createScene(1, 2, c.cleared ? 100 : 50, c.cleared, 0));
    ASSERT_NE(ending(), nullptr);
    if (!c.cleared) {
        run(0.3f);
        ASSERT_NE(ending()->getChildByTag(EndingScene::kSplashTag), nullptr);
    }
    native_.calls.clear();
    audio().effects.clear();
    tap(c.cleared ? kShareAt : promptYesAt(0));
    frame();
    EXPECT_EQ(calls("launchTwitter(" + ShareText::titleText(c.japanese) + ")"), 1);
    EXPECT_EQ(calls("launchTwitterWithImage("), 0);
    EXPECT_TRUE(renderer_->getSaves().empty());
    EXPECT_GE(effectCount("SE_Enter.mp3"), 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, ExtremeShareTest,
                         testing::Values(ExtremeShareCase{"ClearedEnglish", false, true},
                                         ExtremeShareCase{"ClearedJapanese", true, true},
                                         ExtremeShareCase{"FailedEnglish", false, false}),
                         [](const testing::TestParamInfo<ExtremeShareCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace game::test
