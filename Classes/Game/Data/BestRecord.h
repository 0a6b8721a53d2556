#pragma once

#include <cstdint>

// The best-distance marker on the course. Active when positionX > 0; saved as positionX.
struct BestRecord {
    std::int32_t positionX = 0;  // whole course units
    bool isPassed = false;       // the marker's sound has rung in this run
};
