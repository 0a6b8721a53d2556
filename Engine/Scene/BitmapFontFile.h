#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace pe {

// A bitmap font's description as read from its .fnt text (the AngelCode text format), before
// its page image is loaded. Lines are a tag and key=value pairs (values may be quoted); the
// reader uses "common" (lineHeight, base), "page" (id=0 and its file), "char" and "kerning" and
// skips every other line. Metrics are whole pixels of the page:
//   - lineHeight 1 to kMaxMetric, base 0 to kMaxMetric;
//   - a char's id is a Unicode code point (0 to 0x10ffff); x, y, width and height 0 to
//     kMaxMetric; xoffset, yoffset and xadvance -kMaxMetric to kMaxMetric;
//   - a kerning pair names two code points, its amount -kMaxMetric to kMaxMetric.
// So no sum of a label's metrics comes near the int range.
struct BitmapFontFile {
    static constexpr int kMaxMetric = 8192;  // the largest page side (ImageHeader::kMaxSide)
    static constexpr int kMaxCodePoint = 0x10ffff;

    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
    };

    int lineHeight = 0;
    int base = 0;
    std::string pageFile;  // page 0, relative to the font file's folder
    std::unordered_map<std::uint32_t, Glyph> glyphs;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> kerning;

    // Reads .fnt text. False, with `problem` naming the font and the line ("number_font.fnt
    // line 5: bad char line: xadvance is "9999999999""), when a line the reader uses is
    // malformed, or when the common line, page 0 or every character is missing.
    static bool parse(const std::string& text, const std::string& name, BitmapFontFile& out,
                      std::string& problem);

    // The first glyph whose rectangle does not lie inside a page of that size, or nullptr.
    // `codePoint` receives its code point.
    const Glyph* glyphOutside(int pageWidth, int pageHeight, std::uint32_t& codePoint) const;
};

}  // namespace pe
