/*
 * Computes the straight-line distance between two points from their coordinate differences.
 */
#include "Engine/Base/Point2D.h"

#include <cmath>

float Point2D::distance(const Point2D& o) const {
    const float dx = x - o.x;
    const float dy = y - o.y;
    return std::sqrt(dx * dx + dy * dy);
}
