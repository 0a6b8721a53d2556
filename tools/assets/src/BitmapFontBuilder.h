// Renders a TrueType font into an AngelCode text .fnt and its page PNG through SDL_ttf.
// Everything in the .fnt is in pixels (2 per design unit); glyphs are the fill colour over an
// outline of the outline colour, so a label's colour multiplies the fill.
#pragma once

#include <string>

#include "FontSpec.h"

namespace plovantis::assets {

class BitmapFontBuilder {
  public:
    // Writes <outDir>/<name>.fnt and <outDir>/<name>.png. Throws std::runtime_error naming the
    // font and the character when the TrueType font lacks a glyph.
    static void build(const FontSpec& spec, const std::string& outDir);
};

}  // namespace plovantis::assets
