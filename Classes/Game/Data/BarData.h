#pragma once

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"

// A thin horizontal bar; position is its bottom-left corner, the height is always 20.
struct BarData {
    Point2D position{0.0f, 0.0f};
    Size2D size{144.0f, 20.0f};
};
