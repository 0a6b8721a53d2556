/*
 * Checks which prompt, if any, EndingScene::chooseSplash picks after a run, without building a
 * screen. Each row of the table fixes the outcome, status, percentage and random number; the
 * single test body installs a source that gives this number, calls the function and compares the
 * answer. The random source is set for the whole program, so it is reset after each case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Scenes/EndingScene.h"
#include "Classes/Scenes/SplashLayer.h"

namespace {

struct ChoiceCase {
    const char* name;
    bool cleared;
    int status;
    int percentage;
    std::uint32_t random;  // every number the random source gives
    bool needSplash;
    int type;
};

// Failure messages name the case, not its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class SplashChoiceTest : public testing::TestWithParam<ChoiceCase> {
  protected:
    // The installed lambda refers to local variables of the test body, so it must not stay in
    // place once the body has returned.
    void TearDown() override { CommonFunction::setRandomSource({}); }
};

TEST_P(SplashChoiceTest, FollowsTheStatusPercentageAndRandomNumber) {
    const ChoiceCase& c = GetParam();
    int draws = 0;
    CommonFunction::setRandomSource([&] {
        ++draws;
        return c.random;
    });
    const EndingScene::SplashChoice choice =
        EndingScene::chooseSplash(c.cleared, c.status, c.percentage);
    EXPECT_EQ(choice.needSplash, c.needSplash);
    // The type only has a meaning when a prompt is wanted; the other rows carry 0 as a filler that
    // is not compared.
    if (c.needSplash) {
        EXPECT_EQ(choice.type, c.type);
    }
    // The source repeats one number, so a second draw would not change the answer; only the
    // counter can show it.
    EXPECT_LE(draws, 1);
}

constexpr int kShare = SplashLayer::kTypeShare;
constexpr int kReview = SplashLayer::kTypeReview;
constexpr int kRanking = SplashLayer::kTypeRanking;

// r = 6: divisible by 3 and even; 4: even, not by 3; 3: by 3, odd; 7: neither.
const ChoiceCase kChoiceCases[] = {
    {"ClearedRunNeverPrompts", true, 3, 100, 6, false, 0},
    {"ClearedRunWithStatus1NeverPrompts", true, 1, 100, 6, false, 0},
    {"Status0AtZeroPercentNeverPrompts", false, 0, 0, 6, false, 0},
    {"Status0RandomDivisibleBy3Shares", false, 0, 1, 6, true, kShare},
    {"Status0RandomNotDivisibleBy3", false, 0, 50, 4, false, 0},
    {"Status1EvenRandomShares", false, 1, 85, 4, true, kShare},
    {"Status1OddRandom", false, 1, 85, 3, false, 0},
    {"Status2RandomDivisibleBy3Ranking", false, 2, 10, 3, true, kRanking},
    {"Status2RandomNotDivisibleBy3", false, 2, 10, 7, false, 0},
    {"Status3AlwaysReviews", false, 3, 0, 7, true, kReview},
    {"Status3ReviewsWithAnyNumber", false, 3, 50, 6, true, kReview},
    {"UnknownStatusNeverPrompts", false, 4, 50, 6, false, 0},
    {"NegativeStatusNeverPrompts", false, -1, 50, 6, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Choices, SplashChoiceTest, testing::ValuesIn(kChoiceCases),
                         [](const testing::TestParamInfo<ChoiceCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
