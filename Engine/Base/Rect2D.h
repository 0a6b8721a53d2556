#pragma once

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"

// An axis-aligned rectangle: origin is the bottom-left corner (y up).
struct Rect2D {
    Point2D origin;
    Size2D size;

    constexpr Rect2D() = default;
    constexpr Rect2D(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect2D(const Point2D& o, const Size2D& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Closed intersection: touching edges count. Two rectangles intersect unless one lies
    // strictly left of, right of, below or above the other.
    constexpr bool intersectsRect(const Rect2D& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // Closed containment of a point.
    constexpr bool containsPoint(const Point2D& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool operator==(const Rect2D&) const = default;
};
