#pragma once

#include <cstdint>

#include "Engine/Base/Point2D.h"

// The goal flag, 17 x 173; position is its bottom centre. Active when position.x > 0.
struct GoalData {
    Point2D position{0.0f, 0.0f};
    std::int32_t param = -1;  // carried through the stage file; unused by the game
};
