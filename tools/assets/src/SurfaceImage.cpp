/*
 * Converts a surface to one fixed pixel layout, then copies it row by row into an Image that owns
 * its own pixels.
 */
#include "SurfaceImage.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace plovantis::assets {

Image SurfaceImage::from(SDL_Surface* surface) {
    if (surface == nullptr) {
        throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is tested, so the input is released on both outcomes.
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        throw std::runtime_error(std::string("cannot convert a surface: ") + SDL_GetError());
    }
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which may be more than width * 4, so one single copy of the
        // whole picture would not do.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                          static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        if (rgba->w > 0) {
            std::memcpy(img.pixel(0, y), row, static_cast<std::size_t>(rgba->w) * 4);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace plovantis::assets
