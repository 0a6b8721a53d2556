#pragma once

#include <cstdint>

#include "Engine/Base/Point2D.h"

// The border between two areas. Apart from the opening switcher (isStart) it is shown as an
// entry pipe at positionX - 53 and an exit pipe at positionX + 53 (bottom centres).
struct SwitcherData {
    float positionX = 0.0f;
    bool isStart = false;
    std::int32_t actionType = 0;      // touch meaning of the area beginning here (StageCodes)
    std::int32_t backgroundType = 0;  // scenery of the area beginning here
    Point2D entrancePosition{0.0f, 0.0f};
    Point2D exitPosition{0.0f, 0.0f};
    std::int32_t groundKey = -1;  // ground on which this area begins (restarts)
};
