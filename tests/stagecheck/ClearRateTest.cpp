// The clear rate's 95 % Wilson interval against published values, and the sequential rule that
// runs a cell until the interval decides it.
#include <gtest/gtest.h>

#include <ostream>

#include "tools/stagecheck/ClearRate.h"

namespace {

struct Interval {
    int clears;
    int runs;
    double lower;
    double upper;
};

void PrintTo(const Interval& c, std::ostream* os) {
    *os << c.clears << " of " << c.runs;
}

class WilsonInterval : public ::testing::TestWithParam<Interval> {};

TEST_P(WilsonInterval, MatchesTheKnownValue) {
    const Interval& c = GetParam();
    const ClearRate rate{c.clears, c.runs};
    EXPECT_NEAR(rate.lower(), c.lower, 5e-5);
    EXPECT_NEAR(rate.upper(), c.upper, 5e-5);
}

// 95 of 100, 5 of 10 and 0 of 10: the textbook figures; 5,905 of 6,000: stage 4 Extreme at
// 90 Hz before its replay changed, 98.07 to 98.70 % by an independent count; n of n: the
// lower end is n / (n + z^2).
INSTANTIATE_TEST_SUITE_P(
    Published, WilsonInterval,
    ::testing::Values(Interval{95, 100, 0.88825, 0.97846}, Interval{0, 10, 0.0, 0.27753},
                      Interval{5905, 6000, 0.98068, 0.98703}, Interval{381, 381, 0.99002, 1.0},
                      Interval{380, 380, 0.98999, 1.0}, Interval{5, 10, 0.23659, 0.76341}));

// 381 clears of 381 runs are the fewest that show 99 %; 380 of 380 fall just short.
TEST(WilsonInterval, NeedsThreeHundredAndEightyOneCleanRunsForNinetyNinePercent) {
    EXPECT_GE((ClearRate{381, 381}.lower()), 0.99);
    EXPECT_LT((ClearRate{380, 380}.lower()), 0.99);
}

TEST(WilsonInterval, HasNothingToSayWithoutRuns) {
    EXPECT_EQ(ClearRate{}.lower(), 0.0);
    EXPECT_EQ(ClearRate{}.upper(), 1.0);
}

struct Judgement {
    int clears;
    int runs;
    SequentialRule::Verdict verdict;
};

void PrintTo(const Judgement& c, std::ostream* os) {
    *os << c.clears << " of " << c.runs;
}

class SequentialCell : public ::testing::TestWithParam<Judgement> {};

// Proven once the lower end reaches 99 %, refuted once the upper end is below it, undecided at
// the cap (5,000 runs), else more runs.
TEST_P(SequentialCell, IsDecidedByTheInterval) {
    const SequentialRule rule;
    EXPECT_EQ(rule.judge(ClearRate{GetParam().clears, GetParam().runs}), GetParam().verdict);
}

using V = SequentialRule::Verdict;
INSTANTIATE_TEST_SUITE_P(
    Cells, SequentialCell,
    ::testing::Values(Judgement{0, 0, V::Continue}, Judgement{100, 100, V::Continue},
                      Judgement{400, 400, V::Proven}, Judgement{395, 400, V::Continue},
                      Judgement{391, 400, V::Refuted}, Judgement{1990, 2000, V::Proven},
                      Judgement{4960, 5000, V::Undecided}, Judgement{4990, 5000, V::Proven}));

}  // namespace
