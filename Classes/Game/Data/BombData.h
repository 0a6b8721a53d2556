#pragma once

#include "Engine/Base/Point2D.h"

// One bomb hazard, 17 x 20, centred on position.
struct BombData {
    Point2D position{0.0f, 0.0f};
};
