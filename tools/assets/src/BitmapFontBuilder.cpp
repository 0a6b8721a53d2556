/*
 * Renders each requested character to a small picture, packs the pictures on one page and writes
 * the page together with a text file describing where each glyph lies. The font is opened twice,
 * once plain and once with an outline, and the plain rendering is laid over the outlined one. Each
 * glyph is then trimmed to its visible pixels, and the trimmed margin moves into its offsets. The
 * packer's places come back in glyph order, which joins the rendering half to the writing half.
 */
#include "BitmapFontBuilder.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "AtlasPacker.h"
#include "Image.h"
#include "SurfaceImage.h"
#include "TtfSession.h"
#include "Utf8.h"

namespace plovantis::assets {
namespace fs = std::filesystem;
namespace {

constexpr int kSpacing = 2;  // transparent pixels between glyphs in the page

// The offsets say where the trimmed picture goes relative to the pen, while x and y are its place
// on the page, known only after packing.
struct Glyph {
    char32_t code = 0;
    Image image;
    int xoffset = 0;
    int yoffset = 0;
    int advance = 0;
    int x = 0;
    int y = 0;
};

SDL_Color colour(unsigned rgb) {
    return SDL_Color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                     static_cast<Uint8>(rgb), 255};
}

// The smallest rectangle holding every visible pixel; w = 0 when there is none.
SDL_Rect visibleBounds(const Image& img) {
    // The bounds start inverted, so the first visible pixel sets all four. If none is found, x1
    // stays at -1 and marks the empty case.
    int x0 = img.width();
    int y0 = img.height();
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y)[3] != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Image crop(const Image& img, const SDL_Rect& r) {
    Image out(r.w, r.h);
    // Blitting at the negated corner moves (r.x, r.y) to (0, 0), and blit drops whatever falls
    // outside.
    out.blit(img, -r.x, -r.y);
    return out;
}

}  // namespace

void BitmapFontBuilder::build(const FontSpec& spec, const std::string& outDir) {
    const TtfSession ttf;
    using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
    // Outline thickness is a setting of the open font, so the fill and the edge need a handle
    // each. Both are declared after ttf and therefore close before it is destroyed.
    FontPtr fill(TTF_OpenFont(spec.source.c_str(), spec.pixels), &TTF_CloseFont);
    FontPtr edge(TTF_OpenFont(spec.source.c_str(), spec.pixels), &TTF_CloseFont);
    if (!fill || !edge) {
        throw std::runtime_error("font " + spec.name + ": cannot open " + spec.source + " (" +
                                 TTF_GetError() + ")");
    }
    TTF_SetFontHinting(fill.get(), TTF_HINTING_LIGHT);
    TTF_SetFontHinting(edge.get(), TTF_HINTING_LIGHT);
    TTF_SetFontOutline(edge.get(), spec.outline);
    const int o = spec.outline;

    std::vector<Glyph> glyphs;
    for (char32_t c : spec.chars) {
        const auto code = static_cast<Uint32>(c);
        // Checked before rendering so that the build stops with the character's name instead of
        // drawing a substitute box.
        if (TTF_GlyphIsProvided32(fill.get(), code) == 0) {
            throw std::runtime_error("font " + spec.name + ": " + spec.source +
                                     " has no glyph for \"" + encodeUtf8(c) + "\"");
        }
        int minx = 0;
        int maxx = 0;
        int miny = 0;
        int maxy = 0;
        int advance = 0;
        TTF_GlyphMetrics32(fill.get(), code, &minx, &maxx, &miny, &maxy, &advance);
        Glyph g;
        g.code = c;
        // The outline widens the glyph, so the advance grows by its thickness to keep neighbours
        // apart.
        g.advance = advance + o;
        // A space keeps an empty picture and contributes only its advance.
        if (c != U' ') {
            Image body =
                SurfaceImage::from(TTF_RenderGlyph32_Blended(fill.get(), code, colour(spec.fill)));
            Image cell = o > 0 ? SurfaceImage::from(TTF_RenderGlyph32_Blended(
                                     edge.get(), code, colour(spec.outlineColour)))
                               : Image(body.width(), body.height());
            // The outlined rendering reaches o pixels further to the left and top, so the body is
            // shifted by o to sit centred in it.
            cell.blend(body, o, o);
            const SDL_Rect r = visibleBounds(cell);
            g.image = crop(cell, r);
            // Subtracting o makes the offset relative to the unoutlined glyph: with an outline of
            // 2 and the first visible column at 1, xoffset is -1.
            g.xoffset = r.x - o;
            g.yoffset = r.y - o;
        }
        glyphs.push_back(std::move(g));
    }

    std::vector<std::pair<int, int>> sizes;
    for (const Glyph& g : glyphs) {
        // The gap is added on the right and bottom only, which is enough to separate neighbours.
        // The extra pixels stay transparent because only the glyph itself is blitted.
        sizes.emplace_back(g.image.width() + kSpacing, g.image.height() + kSpacing);
    }
    const AtlasPacker::Result packed = AtlasPacker::pack(sizes, 2048);
    Image page(packed.width, packed.height);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        glyphs[i].x = packed.places[i].x;
        glyphs[i].y = packed.places[i].y;
        page.blit(glyphs[i].image, glyphs[i].x, glyphs[i].y);
    }

    // The page picture and the "file" entry below share this base, so "number_font.fnt" refers to
    // "number_font.png".
    const std::string base = fs::path(spec.name).stem().string();
    fs::create_directories(outDir);
    page.savePng(outDir + "/" + base + ".png");
    std::ofstream fnt(outDir + "/" + spec.name);
    const char* family = TTF_FontFaceFamilyName(fill.get());
    fnt << "info face=\"" << (family != nullptr ? family : "font") << "\" size=" << spec.pixels
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
        << " spacing=" << kSpacing << "," << kSpacing << " outline=" << o << "\n";
    fnt << "common lineHeight=" << TTF_FontLineSkip(fill.get()) + o
        << " base=" << TTF_FontAscent(fill.get()) << " scaleW=" << packed.width
        << " scaleH=" << packed.height << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << base << ".png\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        fnt << "char id=" << static_cast<unsigned long>(g.code) << " x=" << g.x << " y=" << g.y
            << " width=" << g.image.width() << " height=" << g.image.height()
            << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.advance
            << " page=0 chnl=15\n";
    }
    // Stream errors stick, so this one check covers a failed open as well as the insertions above.
    if (!fnt) {
        throw std::runtime_error("font " + spec.name + ": cannot write " + outDir);
    }
    std::printf("font %s: %zu glyphs on a %d x %d page\n", spec.name.c_str(), glyphs.size(),
                packed.width, packed.height);
}

}  // namespace plovantis::assets
