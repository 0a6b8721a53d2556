/*
 * Scales interleaved 16-bit audio in place and holds each sample to a ceiling. The loudest sample
 * of a frame sets the gain it needs; the running gain drops to that at once or moves back towards
 * 1. That gain carries over between calls, so cutting a stream into different buffer sizes does
 * not change the result.
 */
#include "Engine/Platform/SDL/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pe {
namespace {
constexpr double kFullScale = 32767.0;
}

// The release step comes from release x rate: 0.1 s at 44100 Hz is 4410 frames, a step of about
// 0.000227.
MixLimiter::MixLimiter(int rate, int channels, float makeup, float ceiling, float release)
    : channels_(std::max(1, channels)),
      makeup_(makeup),
      ceiling_(static_cast<double>(std::clamp(ceiling, 0.01f, 0.999f)) * kFullScale),
      releaseStep_(1.0 - std::exp(-1.0 / (std::max(static_cast<double>(release), 1e-4) *
                                          static_cast<double>(std::max(rate, 1))))),
      ceilingSample_(static_cast<int>(std::floor(ceiling_))) {}

void MixLimiter::process(std::int16_t* samples, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(channels_);
    for (std::size_t f = 0; f < frames; ++f) {
        std::int16_t* frame = samples + f * channels;
        int peak = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            // Widened to int first, so -32768 gives 32768.
            peak = std::max(peak, std::abs(static_cast<int>(frame[c])));
        }
        const double loud = static_cast<double>(peak) * makeup_;
        // A peak of 20000 with makeup 2 and a ceiling of 29490 needs about 0.737; silence takes
        // the 1.0 branch.
        const double needed = loud > ceiling_ ? ceiling_ / loud : 1.0;
        // Back towards 1 (reaching it, not creeping below it for ever), but never above what
        // this frame needs.
        double next = gain_ + (1.0 - gain_) * releaseStep_;
        if (next > 1.0 - 1e-6) {
            next = 1.0;
        }
        gain_ = std::min(next, needed);
        lowest_ = std::min(lowest_, gain_);
        const double scale = makeup_ * gain_;
        for (std::size_t c = 0; c < channels; ++c) {
            const long v = std::lround(static_cast<double>(frame[c]) * scale);
            // Rounding may pass the ceiling by a fraction; the clamp keeps the promise exact.
            frame[c] = static_cast<std::int16_t>(std::clamp(v, static_cast<long>(-ceilingSample_),
                                                            static_cast<long>(ceilingSample_)));
        }
    }
}

}  // namespace pe
