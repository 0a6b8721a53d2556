// The review prompt is asked once ever: its saved "IsReviewDone" is used up only when the
// prompt really appears, not when an ending that could not show it was due for it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Scenes/SplashLayer.h"
#include "tests/Classes/Scenes/Ending/EndingSceneTest.h"

namespace game::test {
namespace {

enum class Then { Wait, Retry, Title };

struct ReviewCase {
    const char* name;
    int status;
    bool rectangleAd;    // the platform can show the prompt's advertisement
    bool continueOffer;  // the run qualifies for the continue offer, a video is ready
    Then then;           // 0.1 s after the entry
    int promptType;      // of the prompt that appears; -1: none
    bool reviewDone;     // saved afterwards
};

void PrintTo(const ReviewCase& c, std::ostream* os) {
    *os << c.name;
}

class ReviewPrompt : public EndingSceneTest, public testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewPrompt, IsUsedUpOnlyWhenItIsShown) {
    const ReviewCase& c = GetParam();
    CommonFunction::setRandomSource([] { return 0u; });  // any random prompt is due
    native_.canAdRect = c.rectangleAd;
    if (c.continueOffer) {
        makeRewardReady();
    }
    enterEnding(0, 3, 30, false, c.status);
    EndingScene* screen = ending();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getIsRewardShown(), c.continueOffer);
    run(0.1f);
    if (c.then == Then::Retry) {
        tap(kRetryAt);
    } else if (c.then == Then::Title) {
        tap(kTitleAt);
    }
    run(0.3f);  // past the prompt's 0.25 s; a leaving screen is still fading
    if (c.then == Then::Wait) {
        ASSERT_EQ(ending(), screen);
        const auto* prompt = screen->getChildByTag<SplashLayer>(EndingScene::kSplashTag);
        EXPECT_EQ(prompt != nullptr ? prompt->getSplashType() : -1, c.promptType);
    } else {
        EXPECT_EQ(calls("shiftSplashRectAd("), 0) << "a prompt was made for a leaving screen";
    }
    EXPECT_EQ(savedBool("IsReviewDone"), c.reviewDone);
    EXPECT_EQ(PrivateUserDefault::getIsReviewDone(), c.reviewDone);
}

constexpr int kNone = -1;

const ReviewCase kReviewCases[] = {
    {"ShownIsUsedUp", 3, true, false, Then::Wait, SplashLayer::kTypeReview, true},
    {"NoRectangleAdvertisement", 3, false, false, Then::Wait, kNone, false},
    {"TheContinueOfferInstead", 3, true, true, Then::Wait, kNone, false},
    {"RetryWithinAQuarterSecond", 3, true, false, Then::Retry, kNone, false},
    {"TitleWithinAQuarterSecond", 3, true, false, Then::Title, kNone, false},
    {"ASharePromptIsNotTheReview", 1, true, false, Then::Wait, SplashLayer::kTypeShare, false},
    {"ARankingPromptIsNotTheReview", 2, true, false, Then::Wait, SplashLayer::kTypeRanking, false},
};

INSTANTIATE_TEST_SUITE_P(Endings, ReviewPrompt, testing::ValuesIn(kReviewCases),
                         [](const testing::TestParamInfo<ReviewCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace game::test
