#pragma once

#include "Engine/Scene/Color4B.h"

namespace pe {

// One vertex as the backends submit it: position in target pixels (origin top-left, y down),
// colour, texture coordinates in [0, 1]. 20 bytes, no padding.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    Color4B color;
    float u = 0.0f;
    float v = 0.0f;
};
static_assert(sizeof(Vertex) == 20, "Vertex must stay tightly packed for the backends");

}  // namespace pe
