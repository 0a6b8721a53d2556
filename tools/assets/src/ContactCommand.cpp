// The contact sheet step: every frame of a sheet at its built size on a checkerboard, with its
// name and size in design units, for a person to look over.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "Commands.h"
#include "FramePaths.h"
#include "Image.h"
#include "Manifest.h"
#include "SurfaceImage.h"
#include "TtfSession.h"

namespace plovantis::assets {
namespace fs = std::filesystem;
namespace {

constexpr int kPageWidth = 1600;
constexpr int kMaxCell = 520;  // larger frames are shown reduced
constexpr int kGap = 16;
constexpr int kSmallFrame = 160;  // pixels; frames below this are enlarged

// Draws 8-pixel tiles whose shade alternates from the rectangle's own corner. Tiles at the right
// and bottom are cut to size: a width of 20 gives tiles of 8, 8 and 4.
void checker(Image& img, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; yy += 8) {
        for (int xx = 0; xx < w; xx += 8) {
            const bool dark = ((xx / 8) + (yy / 8)) % 2 == 0;
            img.fill(x + xx, y + yy, std::min(8, w - xx), std::min(8, h - yy),
                     dark ? 0x8a8fa0ffu : 0x9ea3b4ffu);
        }
    }
}

}  // namespace

void drawContactSheet(const Options& opt) {
    const Manifest m = Manifest::load(opt.get("manifest"));
    const SheetSpec* sheet = m.findSheet(opt.get("sheet"));
    if (sheet == nullptr) {
        throw std::runtime_error("no sheet " + opt.get("sheet") + " in the manifest");
    }
    // Declared before the font so that the font is closed first when the function ends.
    const TtfSession ttf;
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(
        TTF_OpenFont(opt.get("font").c_str(), 13), &TTF_CloseFont);
    if (!font) {
        throw std::runtime_error("cannot open " + opt.get("font"));
    }
    struct Cell {
        Image picture;
        Image label;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    std::vector<Cell> cells;
    for (const FrameSpec& f : sheet->frames) {
        Cell c;
        const Image built = Image::loadPng(FramePaths::png(opt.get("frames"), sheet->name, f.name));
        // Small frames are shown enlarged, pixel for pixel, so their details can be judged.
        const int side = std::max(built.width(), built.height());
        // Integer division gives a whole factor: a longest side of 50 gives 3, 30 gives 5 and is
        // held to 4, and anything above 80 gives 1. The inner max avoids dividing by zero.
        const int k = std::clamp(kSmallFrame / std::max(1, side), 1, 4);
        c.picture = k > 1 ? built.enlarged(k) : built.fitted(kMaxCell, kMaxCell);
        char text[200];
        // The string made for the " x3" suffix lives until the end of this statement, so its
        // c_str() is valid during the call. A longer text is cut to the buffer.
        std::snprintf(text, sizeof text, "%s  %gx%g%s%s", f.name.c_str(), f.width, f.height,
                      f.tinted ? " tinted" : "", k > 1 ? (" x" + std::to_string(k)).c_str() : "");
        c.label = SurfaceImage::from(
            TTF_RenderUTF8_Blended(font.get(), text, SDL_Color{235, 235, 240, 255}));
        // Leaves a 4-pixel checkered margin round the picture and a 4-pixel gap above the label. A
        // 100 x 50 picture with a 140 x 16 label makes a cell of 140 x 78.
        c.w = std::max(c.picture.width() + 8, c.label.width());
        c.h = c.picture.height() + 8 + 4 + c.label.height();
        cells.push_back(std::move(c));
    }
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    for (Cell& c : cells) {
        // Starts a new row when the cell would pass the right margin. The second condition keeps a
        // cell that is too wide for any row from leaving an empty row behind.
        if (x + c.w + kGap > kPageWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        c.x = x;
        c.y = y;
        x += c.w + kGap;
        rowHeight = std::max(rowHeight, c.h);
    }
    // The height is known only after every cell has been placed, which is why layout and drawing
    // are separate passes.
    Image page(kPageWidth, y + rowHeight + kGap);
    page.fill(0, 0, page.width(), page.height(), 0x2e3040ffu);
    for (const Cell& c : cells) {
        checker(page, c.x, c.y, c.picture.width() + 8, c.picture.height() + 8);
        page.blend(c.picture, c.x + 4, c.y + 4);
        // The 12 is the 8 of margin plus the 4 of gap counted in the cell height above, so the two
        // must change together.
        page.blend(c.label, c.x, c.y + c.picture.height() + 12);
    }
    fs::create_directories(fs::path(opt.get("out")).parent_path());
    page.savePng(opt.get("out"));
    std::printf("contact sheet %s: %zu frames\n", opt.get("out").c_str(), cells.size());
}

}  // namespace plovantis::assets
