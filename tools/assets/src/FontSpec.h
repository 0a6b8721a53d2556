// One font of the manifest: a TrueType copy or a bitmap font rendered from one.
#pragma once

#include <string>

namespace plovantis::assets {

struct FontSpec {
    std::string name;          // file name in the built fonts folder ("number_font.fnt")
    std::string kind;          // "copy" (the TrueType file as is) or "bitmap" (.fnt and page .png)
    std::string source;        // TrueType file the font is made from
    std::string licence;       // licence text shipped beside the font
    int pixels = 0;            // bitmap: glyph size in pixels (2 pixels per design unit)
    int outline = 0;           // bitmap: outline thickness in pixels
    unsigned fill = 0xffffff;  // bitmap: glyph colour, 0xRRGGBB
    unsigned outlineColour = 0;
    std::u32string chars;  // bitmap: every character the font must hold
};

}  // namespace plovantis::assets
