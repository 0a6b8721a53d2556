// The clear rate's 95 % Wilson interval against published values, and the sequential rule that
// runs a cell until the interval decides it, with its chance of a wrong proof computed exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "tools/stagecheck/ClearRate.h"
#include "tools/stagecheck/SequentialRule.h"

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

// Proven once the lower end at the stricter quantile reaches 99 %, refuted once the upper end of
// the 95 % interval is below it, undecided at the cap (5,000 runs), else more runs.
TEST_P(SequentialCell, IsDecidedByTheInterval) {
    const SequentialRule rule;
    EXPECT_EQ(rule.judge(ClearRate{GetParam().clears, GetParam().runs}), GetParam().verdict);
}

using V = SequentialRule::Verdict;
INSTANTIATE_TEST_SUITE_P(
    Cells, SequentialCell,
    ::testing::Values(Judgement{0, 0, V::Continue}, Judgement{400, 400, V::Continue},
                      Judgement{395, 400, V::Continue}, Judgement{391, 400, V::Refuted},
                      Judgement{1000, 1000, V::Proven}, Judgement{999, 1000, V::Proven},
                      Judgement{1990, 2000, V::Continue}, Judgement{4960, 5000, V::Undecided},
                      Judgement{4990, 5000, V::Proven}));

TEST(SequentialRule, JudgesAtEachLookUpToTheCap) {
    const SequentialRule rule;
    EXPECT_EQ(rule.nextLook(0), 400);
    EXPECT_EQ(rule.nextLook(400), 1000);
    EXPECT_EQ(rule.nextLook(1000), 2000);
    EXPECT_EQ(rule.nextLook(2000), 5000);
    EXPECT_EQ(rule.nextLook(5000), 5000);
    // A lower cap ends the looks there and splits the 2.5 % over fewer of them.
    const SequentialRule capped = SequentialRule::cappedAt(1000);
    EXPECT_EQ(capped.looks, (std::vector<int>{400, 1000}));
    EXPECT_NEAR(capped.stopZ, 2.241403, 1e-5);  // the upper 1.25 % quantile
    const SequentialRule one = SequentialRule::cappedAt(1);
    EXPECT_EQ(one.looks, std::vector<int>{1});
    EXPECT_NEAR(one.stopZ, ClearRate::kZ95, 1e-9);
    EXPECT_NEAR(SequentialRule::cappedAt(5000).stopZ, SequentialRule{}.stopZ, 1e-9);
}

// The chance that the rule calls a cell of true clear rate p proven, computed exactly: the
// distribution of the failures at each look, the part that is proven there taken out.
double chanceProven(const SequentialRule& rule, double p) {
    const int most = rule.looks.back();
    std::vector<double> failures(static_cast<std::size_t>(most) + 1, 0.0);
    failures[0] = 1.0;
    double proven = 0.0;
    int runs = 0;
    for (int look : rule.looks) {
        const int batch = look - runs;
        std::vector<double> next(failures.size(), 0.0);
        for (int f = 0; f <= runs; ++f) {
            if (failures[static_cast<std::size_t>(f)] < 1e-300) {
                continue;
            }
            for (int k = 0; k <= batch && f + k <= most; ++k) {
                const double logChoose =
                    std::lgamma(batch + 1.0) - std::lgamma(k + 1.0) - std::lgamma(batch - k + 1.0);
                const double pk =
                    std::exp(logChoose + k * std::log1p(-p) + (batch - k) * std::log(p));
                next[static_cast<std::size_t>(f + k)] += failures[static_cast<std::size_t>(f)] * pk;
            }
        }
        runs = look;
        for (int f = 0; f <= runs; ++f) {
            const V verdict = rule.judge(ClearRate{runs - f, runs});
            if (verdict != V::Continue) {
                proven += verdict == V::Proven ? next[static_cast<std::size_t>(f)] : 0.0;
                next[static_cast<std::size_t>(f)] = 0.0;
            }
        }
        failures = next;
    }
    return proven;
}

// Judging four times, a cell whose rate is exactly 99 % is called proven no more often than
// one judgement of the 95 % interval at a fixed count would (2.5 %), and one of 99.7 % nearly
// always.
TEST(SequentialRule, ProvesACellOfExactlyTheTargetAtMostOneTimeInForty) {
    const SequentialRule rule;
    EXPECT_LE(chanceProven(rule, 0.99), 0.025);
    EXPECT_LE(chanceProven(rule, 0.985), 0.001);
    EXPECT_GE(chanceProven(rule, 0.997), 0.99);
    EXPECT_DOUBLE_EQ(chanceProven(rule, 1.0 - 1e-12), 1.0);
}

}  // namespace
