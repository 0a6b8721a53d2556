#pragma once

#include "Engine/Base/Point2D.h"

// One spike hazard, 21 x 20, centred on position.
struct SpikeData {
    Point2D position{0.0f, 0.0f};
};
