#pragma once

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"

// A box the runner can stand on; position is its bottom-left corner.
struct ScaffoldData {
    Point2D position{0.0f, 0.0f};
    Size2D size{38.0f, 52.0f};
};
