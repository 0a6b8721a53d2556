// Fuzzes the .fnt reader: text -> BitmapFontFile::parse. A refused font is named in one short
// message; an accepted one has its common line, page 0 and characters, every metric within its
// range and every code point within Unicode, and the page test finds a glyph outside a page
// exactly when one reaches beyond it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Engine/Scene/BitmapFontFile.h"

namespace {

// The abort is what makes libFuzzer report the input as a crash.
[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "bitmap_font_fuzz: %s\n", what);
    std::abort();
}

void check(bool condition, const char* what) {
    if (!condition) {
        fault(what);
    }
}

constexpr int kMax = pe::BitmapFontFile::kMaxMetric;

bool within(int v, int low, int high) {
    return v >= low && v <= high;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    pe::BitmapFontFile font;
    std::string problem;
    if (!pe::BitmapFontFile::parse(text, "fuzz.fnt", font, problem)) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        check(problem.rfind("fuzz.fnt", 0) == 0, "a refusal does not name the font");
        check(problem.size() < 300, "a refusal is not one short line");
        return 0;
    }
    check(within(font.lineHeight, 1, kMax) && within(font.base, 0, kMax),
          "a common line out of range was accepted");
    check(!font.pageFile.empty() && !font.glyphs.empty(), "a font without page or glyphs");
    // The smallest page that holds all glyphs: glyphs at x 10 with width 20 and x 25 with width 8
    // give a right edge of 33.
    int right = 0;
    int bottom = 0;
    for (const auto& [id, g] : font.glyphs) {
        check(id <= static_cast<std::uint32_t>(pe::BitmapFontFile::kMaxCodePoint),
              "a code point beyond Unicode was accepted");
        check(within(g.x, 0, kMax) && within(g.y, 0, kMax) && within(g.width, 0, kMax) &&
                  within(g.height, 0, kMax) && within(g.xOffset, -kMax, kMax) &&
                  within(g.yOffset, -kMax, kMax) && within(g.xAdvance, -kMax, kMax),
              "a glyph metric out of range was accepted");
        right = std::max(right, g.x + g.width);
        bottom = std::max(bottom, g.y + g.height);
    }
    for (const auto& [pair, amount] : font.kerning) {
        check(pair.first <= static_cast<std::uint32_t>(pe::BitmapFontFile::kMaxCodePoint) &&
                  pair.second <= static_cast<std::uint32_t>(pe::BitmapFontFile::kMaxCodePoint) &&
                  within(amount, -kMax, kMax),
              "a kerning pair out of range was accepted");
    }
    std::uint32_t codePoint = 0;
    // Edges are exclusive: a glyph that ends exactly at the page's width is still inside.
    check(font.glyphOutside(right, bottom, codePoint) == nullptr,
          "a glyph inside the page is reported outside");
    // With a right edge of 0 a page one column narrower would have a width of -1, so the second
    // test is left out.
    if (right > 0) {
        const pe::BitmapFontFile::Glyph* g = font.glyphOutside(right - 1, bottom, codePoint);
        // On a page one column narrower, just the glyphs that end at the old right edge stick out.
        // With an edge of 33 and a page width of 32, the glyph returned must therefore end at 33.
        // Looking up codePoint then ties the reported code to that glyph, by comparing their x.
        check(g != nullptr && g->x + g->width == right && font.glyphs.at(codePoint).x == g->x,
              "a glyph beyond the page is not reported, or not by its code point");
    }
    return 0;
}
