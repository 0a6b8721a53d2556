#pragma once

#include <cstdint>

#include "Engine/Base/Point2D.h"

// A column of flame segments (12 x 15 each) stacked up from position (its bottom centre).
// A moving column's bottom travels between 145 and 480 - 15 count.
struct FireData {
    Point2D position{0.0f, 0.0f};
    std::int32_t count = 1;
    bool isMoving = false;
    float currentY = 0.0f;   // moving column: current bottom y
    float velocityY = 0.0f;  // moving column: units/s (+105 or -105)
};
