#pragma once

#include "Engine/Base/Point2D.h"

// A missile flying left at height position.y, 30 x 18.5, centred on (currentX, position.y).
struct MissileData {
    Point2D position{0.0f, 0.0f};
    float currentX = 0.0f;   // current centre x
    float velocityX = 0.0f;  // units/s (-70)
};
