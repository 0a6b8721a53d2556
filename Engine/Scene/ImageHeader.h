#pragma once

#include <string>
#include <string_view>

namespace pe {

// The pixel size an image file declares in its header (a PNG's IHDR chunk, a JPEG's
// start-of-frame segment), read without decoding a pixel: so an image too big for a texture is
// refused before the decoder allocates width × height × 4 bytes for it.
struct ImageHeader {
    // The largest width and height of an image the engine loads, in pixels. Every GL ES 3 device
    // and every desktop GL driver takes textures of this size; the game's largest atlas is 2048.
    static constexpr int kMaxSide = 8192;

    int width = 0;
    int height = 0;

    // Reads the size from the first bytes of a file (a PNG needs 24, a JPEG its segments up to
    // the start of frame). False, with `problem` saying why in a few words, for a file that is
    // neither a PNG nor a JPEG or whose header is cut short or declares a size of 0.
    static bool parse(std::string_view bytes, ImageHeader& out, std::string& problem);
    // The same from a file on disk; a file that cannot be opened is a problem too.
    static bool read(const std::string& path, ImageHeader& out, std::string& problem);

    // True when both sides are 1 to kMaxSide pixels.
    bool fitsTexture() const;
};

}  // namespace pe
