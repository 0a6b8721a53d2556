#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>

#include "Engine/Scene/ImageFormat.h"

namespace pe {

// Encodes a surface as PNG, or as JPEG (quality 90), into a stream, checking every write and
// the final flush: SDL_image's savers do not report a short write, so a full disk would
// otherwise pass for a saved picture.
class ImageFileWriter {
  public:
    ImageFileWriter() = delete;

    // False with `error` (the reason, e.g. "No space left on device") when the picture could
    // not be encoded or any byte of it not written.
    static bool write(SDL_Surface* surface, ImageFormat format, std::FILE* out, std::string& error);
    // The format a file name asks for: ".png" or no extension at all (a device such as
    // /dev/stdout) PNG, ".jpg" / ".jpeg" JPEG, in any case; false for any other extension.
    static bool formatOf(const std::string& file, ImageFormat& format);
};

}  // namespace pe
