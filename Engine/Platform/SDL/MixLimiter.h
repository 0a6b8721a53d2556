#pragma once

#include <cstddef>
#include <cstdint>

namespace pe {

// The last stage of the mix: interleaved 16-bit frames are multiplied by `makeup` and by a gain
// that keeps every sample within `ceiling` (a fraction of full scale, 0 < ceiling < 1), so the
// output never reaches full scale however many sounds meet.
//
// The gain falls at once to what the loudest sample of a frame needs (no delay, so a sound's
// place in the output does not move) and rises back to 1 with the time constant `release`
// (seconds). One gain for all channels of a frame: the stereo picture stays. Quiet passages,
// whose samples times makeup stay within the ceiling, come out at exactly makeup times their
// level once the gain has recovered.
//
// The mixer runs it on its audio thread; one instance per output stream.
class MixLimiter {
  public:
    MixLimiter(int rate, int channels, float makeup, float ceiling, float release);

    // Limits `frames` frames of `channels` samples each, in place.
    void process(std::int16_t* samples, std::size_t frames);

    // The gain applied to the last frame, 0 < gain <= 1.
    float gain() const { return static_cast<float>(gain_); }
    // The lowest gain so far (1 when nothing was ever limited).
    float lowestGain() const { return static_cast<float>(lowest_); }
    // The largest sample magnitude the output can hold.
    int ceilingSample() const { return ceilingSample_; }

  private:
    int channels_;
    double makeup_;
    double ceiling_;  // in sample units (full scale 32767)
    // Share of the way back to 1 per frame. The gain is kept in double: in float, 1 - gain
    // times this step falls below the rounding near 1 and the gain would stop short of it.
    double releaseStep_;
    int ceilingSample_;  // floor(ceiling_)
    double gain_ = 1.0;
    double lowest_ = 1.0;
};

}  // namespace pe
