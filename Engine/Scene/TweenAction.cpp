#include "Engine/Scene/TweenAction.h"

#include <algorithm>

#include "Engine/Base/IntervalStep.h"

namespace pe {
namespace {
// The frame clock's slack: sums of float frame times reach exact durations (18 frames of
// 1/60 s are 0.3 s).
constexpr double kTimeEpsilon = IntervalStep::kTolerance;
}  // namespace

float TweenAction::onStep(float dt) {
    elapsed_ += dt;
    const double d = duration_;
    if (d <= 0.0 || elapsed_ + kTimeEpsilon >= d) {
        update(1.0f);
        finish();
        return static_cast<float>(std::max(0.0, elapsed_ - d));
    }
    update(static_cast<float>(elapsed_ / d));
    return 0.0f;
}

}  // namespace pe
