#pragma once

#include "Engine/Scene/Vertex.h"

namespace pe {

// Pixels a batch of quads covers on a target of width × height pixels: each quad's bounding
// box clipped to the target, summed (overlaps count again: this is fill work, not coverage).
// Exact for the axis-aligned quads the screens draw; a rotated quad counts its bounds.
inline double fillPixels(const Vertex* vertices, int quadCount, int width, int height) {
    double sum = 0.0;
    for (int q = 0; q < quadCount; ++q) {
        const Vertex* v = vertices + 4 * q;
        float x0 = v[0].x;
        float x1 = v[0].x;
        float y0 = v[0].y;
        float y1 = v[0].y;
        for (int i = 1; i < 4; ++i) {
            x0 = v[i].x < x0 ? v[i].x : x0;
            x1 = v[i].x > x1 ? v[i].x : x1;
            y0 = v[i].y < y0 ? v[i].y : y0;
            y1 = v[i].y > y1 ? v[i].y : y1;
        }
        x0 = x0 < 0.0f ? 0.0f : x0;
        y0 = y0 < 0.0f ? 0.0f : y0;
        x1 = x1 > static_cast<float>(width) ? static_cast<float>(width) : x1;
        y1 = y1 > static_cast<float>(height) ? static_cast<float>(height) : y1;
        if (x1 > x0 && y1 > y0) {
            sum += static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
        }
    }
    return sum;
}

}  // namespace pe
