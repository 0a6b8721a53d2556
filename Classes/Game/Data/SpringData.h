#pragma once

#include "Engine/Base/Point2D.h"

// A spring, 19 x 22.5, centred on position. It throws the runner once.
struct SpringData {
    Point2D position{0.0f, 0.0f};
    bool isExpanded = false;  // run-time: already used
};
