// The mix's last stage: quiet passages come out at makeup times their level, loud ones never
// beyond the ceiling, the gain comes back after a loud moment, and both channels of a frame
// share one gain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Engine/Platform/SDL/MixLimiter.h"

namespace pe {
namespace {

constexpr int kRate = 44100;
constexpr float kMakeup = 2.0f;
constexpr float kCeiling = 0.891f;
constexpr float kRelease = 0.08f;

// Stereo frames of a sine of `amplitude` (both channels alike), `seconds` long.
std::vector<std::int16_t> sine(double amplitude, double seconds, double hz = 440.0) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<std::int16_t> s(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const double v = amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(f) / kRate);
        s[f * 2] = s[f * 2 + 1] = static_cast<std::int16_t>(std::lround(v));
    }
    return s;
}

int peakOf(const std::vector<std::int16_t>& s, std::size_t from = 0) {
    int peak = 0;
    for (std::size_t i = from; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    }
    return peak;
}

TEST(MixLimiter, QuietSoundComesOutAtMakeupTimesItsLevel) {
    MixLimiter limiter(kRate, 2, kMakeup, kCeiling, kRelease);
    // 14000 x 2 = 28000, under the ceiling (29194): nothing to limit.
    const std::vector<std::int16_t> in = sine(14000.0, 0.2);
    std::vector<std::int16_t> out = in;
    limiter.process(out.data(), out.size() / 2);
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(out[i], in[i] * 2) << "sample " << i;
    }
    EXPECT_EQ(limiter.lowestGain(), 1.0f);
}

struct LoudCase {
    const char* what;
    double amplitude;  // input peak, before makeup
};

class MixLimiterLoud : public ::testing::TestWithParam<LoudCase> {};

// However loud the input, every output sample stays within the ceiling, and the loud part is
// turned down only as far as needed: it still reaches close to the ceiling.
TEST_P(MixLimiterLoud, NeverPassesTheCeiling) {
    MixLimiter limiter(kRate, 2, kMakeup, kCeiling, kRelease);
    std::vector<std::int16_t> s = sine(GetParam().amplitude, 0.5);
    limiter.process(s.data(), s.size() / 2);
    const int ceiling = limiter.ceilingSample();
    EXPECT_EQ(ceiling, static_cast<int>(std::floor(kCeiling * 32767.0f)));
    const int peak = peakOf(s);
    std::printf("%s: peak %d of ceiling %d, lowest gain %.3f\n", GetParam().what, peak, ceiling,
                limiter.lowestGain());
    EXPECT_LE(peak, ceiling);
    EXPECT_GE(peak, static_cast<int>(0.97 * ceiling));
    EXPECT_LT(limiter.lowestGain(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, MixLimiterLoud,
                         ::testing::Values(LoudCase{"just over the ceiling", 15000.0},
                                           LoudCase{"twice the ceiling", 29000.0},
                                           LoudCase{"full scale in", 32767.0}));

TEST(MixLimiter, FullScaleSquareStaysWithinTheCeiling) {
    MixLimiter limiter(kRate, 2, kMakeup, kCeiling, kRelease);
    std::vector<std::int16_t> s(2048);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = (i / 64) % 2 == 0 ? std::int16_t{32767} : std::int16_t{-32768};
    }
    limiter.process(s.data(), s.size() / 2);
    EXPECT_LE(peakOf(s), limiter.ceilingSample());
}

TEST(MixLimiter, GainComesBackAfterALoudMoment) {
    MixLimiter limiter(kRate, 2, kMakeup, kCeiling, kRelease);
    std::vector<std::int16_t> loud = sine(30000.0, 0.1);
    limiter.process(loud.data(), loud.size() / 2);
    ASSERT_LT(limiter.gain(), 0.6f);
    // Right after, a quiet sound is still turned down; twenty release times later it is not.
    std::vector<std::int16_t> soon = sine(5000.0, 0.02);
    limiter.process(soon.data(), soon.size() / 2);
    EXPECT_LT(peakOf(soon), 9000);
    std::vector<std::int16_t> wait = sine(5000.0, 20 * kRelease);
    limiter.process(wait.data(), wait.size() / 2);
    const std::vector<std::int16_t> in = sine(5000.0, 0.05);
    std::vector<std::int16_t> later = in;
    limiter.process(later.data(), later.size() / 2);
    EXPECT_EQ(limiter.gain(), 1.0f);
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(later[i], in[i] * 2) << "sample " << i;
    }
}

TEST(MixLimiter, BothChannelsShareTheGain) {
    MixLimiter limiter(kRate, 2, kMakeup, kCeiling, kRelease);
    // Left loud, right a quarter of it: after limiting the right is still a quarter.
    std::vector<std::int16_t> s = sine(30000.0, 0.1);
    for (std::size_t f = 0; f < s.size() / 2; ++f) {
        s[f * 2 + 1] = static_cast<std::int16_t>(s[f * 2] / 4);
    }
    limiter.process(s.data(), s.size() / 2);
    for (std::size_t f = 0; f < s.size() / 2; ++f) {
        ASSERT_NEAR(s[f * 2 + 1], s[f * 2] / 4.0, 2.5) << "frame " << f;
    }
}

}  // namespace
}  // namespace pe
