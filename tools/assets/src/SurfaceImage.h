// Copies an SDL surface of any format into an RGBA Image.
#pragma once

#include <SDL.h>

#include "Image.h"

namespace plovantis::assets {

struct SurfaceImage {
    // Throws std::runtime_error when the surface is null or cannot be converted.
    static Image from(SDL_Surface* surface);
};

}  // namespace plovantis::assets
