#pragma once

#include <cstdint>
#include <random>

// A display's frame times: frame k lasts (1/H) x (1 + J x (2 u_k - 1)) seconds, u_k in [0, 1)
// from the k-th draw x_k of a 64-bit Mersenne Twister seeded with S, u_k = (x_k >> 11) x 2^-53.
// Without jitter every frame lasts exactly 1/H. The game's headless clock and the simulation
// tools both take their frames from it, so a run sees the same frame times everywhere; the
// engine takes each frame's time as a float (nextFrameTime), and the start of a frame is the sum
// in double of the float times before it.
class FrameClock {
  public:
    // displayHz > 0; jitter in [0, 1): the largest relative change of a frame's time.
    explicit FrameClock(double displayHz, double jitter = 0.0, std::uint64_t seed = 0);
    // The same with the nominal frame time 1/H given directly (seconds).
    static FrameClock withPeriod(double seconds, double jitter = 0.0, std::uint64_t seed = 0);

    // The next frame's duration in seconds.
    double next();
    // The same as the float the director receives.
    float nextFrameTime() { return static_cast<float>(next()); }
    // Skips `count` frames (a run that starts after some frames of the program).
    void skip(long long count);

    double getDisplayHz() const { return 1.0 / period_; }
    double getPeriod() const { return period_; }
    double getJitter() const { return jitter_; }
    std::uint64_t getSeed() const { return seed_; }
    long long getFrameIndex() const { return index_; }

  private:
    double period_;  // 1/H, seconds
    double jitter_;
    std::uint64_t seed_;
    std::mt19937_64 random_;
    long long index_ = 0;  // frames handed out so far
};
