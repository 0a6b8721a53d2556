#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Base/Point2D.h"

// A ghost hazard (21 x 20 each). type: 0 still, 11 still and hides when the runner comes near,
// 1 drifting, 21/22/23 a ring circling position; any other value is inert.
// The run-time fields are set when the record is read (kinematics initial state).
struct GhostData {
    Point2D position{0.0f, 0.0f};  // design centre; drifting: y is the lower turning height
    std::int32_t type = 0;
    float currentX = 0.0f;      // drifting: current centre x
    float currentY = 0.0f;      // drifting: current centre y
    float velocityX = 0.0f;     // drifting: units/s (-30)
    float velocityY = 0.0f;     // drifting: units/s (+25 or -25)
    float pauseTime = 0.0f;     // drifting: seconds left of the rest at a turning point
    float angularSpeed = 0.0f;  // ring: degrees per second
    float radius = 0.0f;        // ring: radius in units
    std::vector<float> angles;  // ring: one angle in degrees per ghost
};
