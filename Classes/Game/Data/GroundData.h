#pragma once

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"

// A ground slab. position.x is its left edge; its bottom is always at y 118, so the walking
// surface is at 118 + size.height.
struct GroundData {
    Point2D position{0.0f, 118.0f};
    Size2D size{0.0f, 0.0f};
};
