#pragma once

#include <array>
#include <cstddef>

#include "Engine/Base/IntervalStep.h"

// Counts a scripted motion the way the engine's action system plays a sequence of timed
// actions: each phase accumulates frame times (in double) and ends when it reaches its
// duration within IntervalStep::kTolerance; the time past its end carries into the next phase
// as a float. The headless presentation times the player sprite's motions with it, so a
// motion ends on the same frame in the game and in the simulation.
class MotionTimer {
  public:
    static constexpr std::size_t kMaxPhases = 2;

    MotionTimer() = default;
    // Phases in seconds; a duration of 0 ends at once.
    MotionTimer(float first, float second = -1.0f) {
        phases_[0] = first;
        count_ = 1;
        if (second >= 0.0f) {
            phases_[1] = second;
            count_ = 2;
        }
    }

    // Advances by one frame; true on the frame the last phase ends.
    bool advance(float dt) {
        while (index_ < count_) {
            elapsed_ += dt;
            const double d = phases_[index_];
            if (d > 0.0 && elapsed_ + IntervalStep::kTolerance < d) {
                return false;
            }
            dt = static_cast<float>(elapsed_ > d ? elapsed_ - d : 0.0);
            elapsed_ = 0.0;
            ++index_;
        }
        return true;
    }

    bool isDone() const { return index_ >= count_; }

  private:
    std::array<float, kMaxPhases> phases_{};
    std::size_t count_ = 0;
    std::size_t index_ = 0;
    double elapsed_ = 0.0;
};
