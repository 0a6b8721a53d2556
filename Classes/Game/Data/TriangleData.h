#pragma once

#include <cstdint>

#include "Engine/Base/Point2D.h"

// A row of triangle hazards, each 22 wide and 19 high. position is the centre of the first
// (leftmost) one; triangle i is centred at x + 22 i. isUpright only changes the picture.
struct TriangleData {
    Point2D position{0.0f, 0.0f};
    bool isUpright = true;
    std::int32_t count = 1;
};
