#pragma once

#include <cmath>

// A point or vector in design/course units (x right, y up).
struct Point2D {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point2D() = default;
    constexpr Point2D(float px, float py) : x(px), y(py) {}

    constexpr Point2D operator+(const Point2D& o) const { return {x + o.x, y + o.y}; }
    constexpr Point2D operator-(const Point2D& o) const { return {x - o.x, y - o.y}; }
    constexpr Point2D operator*(float s) const { return {x * s, y * s}; }
    constexpr Point2D& operator+=(const Point2D& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Point2D& operator-=(const Point2D& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Point2D&) const = default;

    // Euclidean distance to another point.
    float distance(const Point2D& o) const {
        const float dx = x - o.x;
        const float dy = y - o.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    // Midpoint between this point and another.
    constexpr Point2D midpoint(const Point2D& o) const {
        return {(x + o.x) * 0.5f, (y + o.y) * 0.5f};
    }
};
