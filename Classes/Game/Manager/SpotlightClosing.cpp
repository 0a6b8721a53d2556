#include "Classes/Game/Manager/SpotlightClosing.h"

void SpotlightClosing::scaleTo(float duration, float target) {
    if (duration < 0.0f || target < 0.0f) {
        return;
    }
    isScaling = true;
    targetRadius = target;
    // Nothing to move, or no time to move it in: done on the next update (a speed of 0 would
    // never arrive, and a zero duration would divide by zero).
    radiusSpeed =
        (duration == 0.0f || target == holeRadius) ? 0.0f : (target - holeRadius) / duration;
}

bool SpotlightClosing::updateScale(float dt) {
    if (!isScaling) {
        return false;
    }
    holeRadius += radiusSpeed * dt;
    bool reached = radiusSpeed == 0.0f;
    if ((radiusSpeed < 0.0f && holeRadius <= targetRadius) ||
        (radiusSpeed > 0.0f && holeRadius >= targetRadius)) {
        reached = true;
    }
    if (reached) {
        holeRadius = targetRadius;
        isScaling = false;
    }
    return reached;
}
