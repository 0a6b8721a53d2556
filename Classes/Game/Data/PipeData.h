#pragma once

#include <cstdint>

#include "Engine/Base/Point2D.h"

// One pipe picture of a switcher, 30.5 x 54. Never stored in a stage file.
struct PipeData {
    Point2D position{0.0f, 0.0f};
    std::int32_t direction = 0;  // turned by the objects layer; switchers always give 0
};
