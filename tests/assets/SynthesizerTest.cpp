/*
 * Renders short score texts at 44100 samples a second and judges the float samples by measurement:
 * length, peak, steps between neighbours, repeatability and pitch. Each test parses its own score,
 * so nothing carries over from one to the next. The helpers reduce a sample vector to one number
 * that a test compares with a bound.
 */
#include "Synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace plovantis::assets {
namespace {

constexpr int kRate = 44100;

float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) {
        p = std::max(p, std::fabs(v));
    }
    return p;
}

// The largest step between neighbouring samples: a click shows as a step far above it.
float largestStep(const std::vector<float>& s) {
    float m = 0;
    // Starting at 1 keeps i - 1 in range and makes an empty or one-sample vector give 0.
    for (std::size_t i = 1; i < s.size(); ++i) {
        m = std::max(m, std::fabs(s[i] - s[i - 1]));
    }
    return m;
}

TEST(Synthesizer, LoopHasTheScoreLengthAndJoinsWithoutAStep) {
    // A long held note and an echo both run past the loop's end and must wrap into its start.
    const Score s = Score::parse(
        "tempo 120\nloop\nlength 1\necho 0.3 0.4\n"
        "instrument pad saw attack=0.01 sustain=0.8 release=0.4 volume=0.5\n"
        "track t: @pad o3 r2 c2^4\n",
        "loop.score");
    const std::vector<float> out = Synthesizer::render(s, kRate);
    // At tempo 120 a beat lasts 0.5 s, so a length of 1, four beats, is 2 s or 88200 samples. The
    // held note and the echo must not lengthen it.
    ASSERT_EQ(out.size(), static_cast<std::size_t>(2.0 * kRate));
    const float seam = std::fabs(out.front() - out.back());
    // The seam is measured against the loop's own steps because a saw wave already jumps once a
    // cycle.
    EXPECT_LE(seam, largestStep(out) * 1.01f + 1e-6f);
    EXPECT_GT(std::fabs(out.front()), 0.01f)
        << "the note held over the end should sound at the start";
}

TEST(Synthesizer, PeakIsNormalisedBelowFullScale) {
    const Score s = Score::parse(
        "tempo 120\npeak 0.7\ninstrument loud square volume=5\ntrack a: @loud c4 e g\n"
        "track b: @loud e4 g b\n",
        "x");
    const std::vector<float> out = Synthesizer::render(s, kRate);
    EXPECT_NEAR(peakOf(out), 0.7f, 1e-4f);
}

TEST(Synthesizer, OneShotEndsInSilence) {
    const Score s = Score::parse(
        "tempo 120\ntail 0.05\ninstrument a square sustain=1\ntrack t: @a q8 c2\n", "x");
    const std::vector<float> out = Synthesizer::render(s, kRate);
    // The half note lasts 1 s at tempo 120 and the tail adds 0.05 s: 46305 samples, give or take
    // one for rounding.
    EXPECT_NEAR(out.size(), 1.05 * kRate, 1.0);
    EXPECT_LT(std::fabs(out.back()), 1e-3f);
    EXPECT_LT(std::fabs(out.front()), 0.05f) << "the attack must not start with a jump";
}

TEST(Synthesizer, SameScoreRendersTheSameSamples) {
    const Score s = Score::parse("tempo 120\ninstrument n noise\ntrack t: @n o6 c4 c4\n", "x");
    // Exact equality, so the noise must start from the same state in both renders.
    EXPECT_EQ(Synthesizer::render(s, kRate), Synthesizer::render(s, kRate));
}

TEST(Synthesizer, PitchMatchesTheNote) {
    // Count upward zero crossings of a sine a4 over one second: 440 of them.
    const Score s = Score::parse(
        "tempo 60\ntail 0\ninstrument s sine attack=0.001 sustain=1\n"
        "track t: @s q8 o4 a4\n",
        "x");
    const std::vector<float> out = Synthesizer::render(s, kRate);
    int crossings = 0;
    for (std::size_t i = 1; i < static_cast<std::size_t>(kRate); ++i) {
        // Strict on one side and inclusive on the other, so a sample of exactly 0 between a
        // negative and a positive one counts once.
        if (out[i - 1] < 0 && out[i] >= 0) {
            ++crossings;
        }
    }
    EXPECT_NEAR(crossings, 440, 1);
}

}  // namespace
}  // namespace plovantis::assets
