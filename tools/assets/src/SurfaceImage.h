// Copies an SDL surface of any format into an RGBA Image.
#pragma once

#include <SDL.h>

#include "Image.h"

namespace plovantis::assets {

struct SurfaceImage {
    // Takes the surface (it is freed here, also on failure). Throws std::runtime_error when it
    // is null or cannot be converted.
    static Image from(SDL_Surface* surface);
};

}  // namespace plovantis::assets
