#pragma once

// A width and height in design/course units; never negative for real objects.
struct Size2D {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size2D() = default;
    constexpr Size2D(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size2D&) const = default;
};
