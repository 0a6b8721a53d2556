#include "Engine/Scene/TweenAction.h"

#include <algorithm>

namespace pe {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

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
