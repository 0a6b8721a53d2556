// Frame times of a display with jitter: the documented formula, exact without jitter, bounded
// by the jitter, and reproducible from the seed.
#include "Engine/Base/FrameClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

TEST(FrameClock, WithoutJitterEveryFrameLastsExactlyOnePeriod) {
    for (double hz : {60.0, 90.0, 120.0, 144.0}) {
        // With zero jitter the seed has no influence, so exact equality can be demanded instead of
        // a tolerance.
        FrameClock clock(hz, 0.0, 99);
        for (int k = 0; k < 50; ++k) {
            ASSERT_EQ(clock.next(), 1.0 / hz) << hz << " Hz frame " << k;
        }
    }
    FrameClock clock(120.0);
    EXPECT_EQ(clock.nextFrameTime(), static_cast<float>(1.0 / 120.0));
}

TEST(FrameClock, FollowsTheDrawsOfTheSeededGenerator) {
    FrameClock clock(60.0, 0.1, 7);
    std::mt19937_64 reference(7);
    for (int k = 0; k < 1000; ++k) {
        // Shifting by 11 keeps the top 53 bits, and dividing by 2^53 gives u in [0, 1). The factor
        // then runs from 0.9 at u = 0 through 1.0 at u = 0.5 to just under 1.1. Each frame must
        // use exactly one draw, or the two generators drift apart.
        const double u = static_cast<double>(reference() >> 11) / 9007199254740992.0;
        ASSERT_DOUBLE_EQ(clock.next(), (1.0 / 60.0) * (1.0 + 0.1 * (2.0 * u - 1.0))) << k;
    }
    EXPECT_EQ(clock.getFrameIndex(), 1000);
}

TEST(FrameClock, StaysWithinTheJitterAndUsesItsWholeRange) {
    FrameClock clock(144.0, 0.1, 3);
    double low = 1.0;
    double high = 0.0;
    for (int k = 0; k < 20000; ++k) {
        const double dt = clock.next();
        low = std::min(low, dt);
        high = std::max(high, dt);
    }
    EXPECT_GE(low, 0.9 / 144.0);
    EXPECT_LT(high, 1.1 / 144.0);
    // Each bound here leaves 0.002 of a range 0.2 wide, that is 1% at either end; among 20000 even
    // draws about 200 fall in each.
    EXPECT_LT(low, 0.902 / 144.0);
    EXPECT_GT(high, 1.098 / 144.0);
}

TEST(FrameClock, SameSeedSameFramesOtherSeedOthers) {
    FrameClock a(90.0, 0.1, 11);
    FrameClock b(90.0, 0.1, 11);
    FrameClock c(90.0, 0.1, 12);
    int differ = 0;
    for (int k = 0; k < 100; ++k) {
        const double x = a.next();
        ASSERT_EQ(x, b.next());
        differ += x != c.next() ? 1 : 0;
    }
    EXPECT_GT(differ, 90);
}

TEST(FrameClock, SkippingFramesIsDrawingThem) {
    FrameClock drawn(60.0, 0.1, 5);
    FrameClock skipped(60.0, 0.1, 5);
    for (int k = 0; k < 37; ++k) {
        drawn.next();
    }
    // The skip must advance the generator as well as the index, since the next frame is compared
    // with that of the drawn clock.
    skipped.skip(37);
    EXPECT_EQ(skipped.getFrameIndex(), 37);
    EXPECT_EQ(drawn.next(), skipped.next());
}

}  // namespace
