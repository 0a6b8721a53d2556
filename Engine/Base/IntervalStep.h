#pragma once

// The frame clock's rule for a step scheduled at an interval: each frame's time accumulates;
// the step fires on the frame where the sum reaches the interval (within 1e-6 s), receives
// the sum, and the sum starts again from 0. With an interval of 0 or less it fires every frame
// with that frame's time. The engine's scheduler and the simulation tools both step by it, so
// a run is stepped with the same times in the game and in the tools.
class IntervalStep {
  public:
    static constexpr double kTolerance = 1e-6;  // seconds

    explicit IntervalStep(double interval = 0.0) : interval_(interval) {}

    // Adds one frame of `dt` seconds; true when the step fires, its argument in `argument`.
    bool advance(float dt, float& argument) {
        elapsed_ += dt;
        if (interval_ > 0.0 && elapsed_ + kTolerance < interval_) {
            return false;
        }
        argument = interval_ > 0.0 ? static_cast<float>(elapsed_) : dt;
        elapsed_ = 0.0;
        return true;
    }

    void reset() { elapsed_ = 0.0; }
    double getInterval() const { return interval_; }
    // Seconds accumulated since the step last fired.
    double getElapsed() const { return elapsed_; }

  private:
    double interval_;
    double elapsed_ = 0.0;
};
