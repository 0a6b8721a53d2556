#pragma once

#include <cstdint>

#include "Engine/Base/Point2D.h"

// A grid of 20 x 20 blocks, columns across and rows up; position is its bottom-left corner.
struct BlockData {
    Point2D position{0.0f, 0.0f};
    std::int32_t columns = 1;
    std::int32_t rows = 1;
};
