#pragma once

#include "Engine/Base/Point2D.h"

namespace pe {

// Four corners of a textured rectangle: positions (design units, in whatever space the owner
// keeps them) and texture coordinates in [0, 1]. Corner order: top-left, bottom-left,
// top-right, bottom-right.
struct Quad {
    Point2D pos[4];
    float u[4] = {0, 0, 0, 0};
    float v[4] = {0, 0, 0, 0};
};

}  // namespace pe
