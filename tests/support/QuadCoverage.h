#pragma once
// What untextured quads lay at a point, for tests of geometry drawn as quads: each quad is
// the engine's two triangles (corners 0-1-2 and 2-1-3) with an alpha per corner, blended
// linearly across each triangle.

#include <cmath>

#include "Engine/Base/Point2D.h"

namespace game::test {

struct Coverage {
    int quads = 0;       // how many quads cover the point (edges count)
    float alpha = 0.0f;  // all of them composed over nothing, 0..1
};

// Alpha (0..1) of the triangle a-b-c at p, or a negative value when p lies outside it.
inline float triangleAlphaAt(const Point2D& a, const Point2D& b, const Point2D& c, float alphaA,
                             float alphaB, float alphaC, const Point2D& p) {
    const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    if (std::fabs(det) < 1e-9f) {
        return -1.0f;  // degenerate: covers nothing
    }
    const float l1 = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / det;
    const float l2 = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / det;
    const float l3 = 1.0f - l1 - l2;
    constexpr float kEdge = -1e-6f;
    if (l1 < kEdge || l2 < kEdge || l3 < kEdge) {
        return -1.0f;
    }
    return l1 * alphaA + l2 * alphaB + l3 * alphaC;
}

// Adds one quad's share at p to `c`.
inline void addQuadAt(Coverage& c, const Point2D (&pos)[4], const float (&alpha)[4],
                      const Point2D& p) {
    float a = triangleAlphaAt(pos[0], pos[1], pos[2], alpha[0], alpha[1], alpha[2], p);
    if (a < 0.0f) {
        a = triangleAlphaAt(pos[2], pos[1], pos[3], alpha[2], alpha[1], alpha[3], p);
    }
    if (a >= 0.0f) {
        ++c.quads;
        c.alpha = a + c.alpha * (1.0f - a);
    }
}

}  // namespace game::test
