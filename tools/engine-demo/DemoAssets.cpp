/*
 * Paints the demo's sprite sheet and bitmap font from code and saves each as a PNG with a text
 * description. Shapes are signed distance functions: a Painter evaluates them at pixel centres,
 * turns distance into coverage and blends the colour into the atlas. Each picture's rectangle is
 * noted as it is painted, and the property list is written from those notes. The font page is
 * filled left to right in rows while its description is collected alongside.
 */
#include "DemoAssets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "Engine/Base/Log.h"

namespace DemoAssets {
namespace {

// Coverage of a shape at a pixel centre, 0..1, from a signed distance (negative inside).
float cover(float distance) {
    // The edge is one pixel wide: distance -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
    return std::fmin(1.0f, std::fmax(0.0f, 0.5f - distance));
}

// Borrows the surface without freeing it. The pixel arithmetic needs 4 bytes per pixel in R, G, B,
// A order, as writeSheet creates them.
struct Painter {
    SDL_Surface* s;
    // Blends `rgb` with coverage `a` over pixel (x, y).
    void put(int x, int y, Uint8 r, Uint8 g, Uint8 b, float a) {
        if (x < 0 || y < 0 || x >= s->w || y >= s->h || a <= 0.0f) {
            return;
        }
        Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        const float da = static_cast<float>(p[3]) / 255.0f;
        // Resulting alpha of the new colour laid over the old. Colours are stored unmultiplied,
        // hence the division in mix: half coverage over an empty pixel keeps the full colour with
        // alpha 0.5.
        const float oa = a + da * (1.0f - a);
        auto mix = [&](Uint8 src, Uint8 dst) {
            return static_cast<Uint8>(
                oa > 0.0f
                    ? (static_cast<float>(src) * a + static_cast<float>(dst) * da * (1.0f - a)) / oa
                    : 0.0f);
        };
        p[0] = mix(r, p[0]);
        p[1] = mix(g, p[1]);
        p[2] = mix(b, p[2]);
        // Alpha is written last; da was read beforehand, so the colour mixes use the old value.
        p[3] = static_cast<Uint8>(oa * 255.0f + 0.5f);
    }
    // Paints a shape given by a distance function over a box.
    void shape(int x0, int y0, int w, int h, Uint8 r, Uint8 g, Uint8 b,
               const std::function<float(float, float)>& distance) {
        // The distance function sees coordinates local to the box, so one shape can be painted
        // into any atlas cell.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                put(x0 + x, y0 + y, r, g, b,
                    cover(distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)));
            }
        }
    }
};

// Measures to a box shrunk by the radius, then takes the radius off again. With centre 24, half
// size 23 and radius 8, x = 47 gives q = 8 and distance 0, exactly on the edge; the centre gives
// -23.
float roundedBox(float px, float py, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::fabs(px - cx) - (hw - radius);
    const float qy = std::fabs(py - cy) - (hh - radius);
    const float ox = std::fmax(qx, 0.0f);
    const float oy = std::fmax(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::fmin(std::fmax(qx, qy), 0.0f) - radius;
}

float circle(float px, float py, float cx, float cy, float radius) {
    return std::hypot(px - cx, py - cy) - radius;
}

float star(float px, float py, float cx, float cy, float outer, float inner) {
    const float dx = px - cx;
    const float dy = cy - py;
    const float angle = std::atan2(dy, dx);
    const float sector = 2.0f * 3.14159265f / 5.0f;
    // Adding 2.5 pi keeps the dividend positive, since atan2 can return -pi and fmod would keep
    // the sign. The result is the position within one of five equal sectors.
    const float local = std::fmod(angle + 3.14159265f * 2.5f, sector) / sector;  // 0..1
    // The radius is outer at both ends of a sector and inner at its middle, local = 0.5.
    const float radius = inner + (outer - inner) * std::fabs(1.0f - 2.0f * local);
    // The radial gap overstates the distance to a slanted edge, so it is scaled down.
    return (std::hypot(dx, dy) - radius) * 0.8f;
}

// w and h describe the upright picture; when rotated is set, the atlas area has them swapped.
struct Frame {
    std::string name;
    int x, y, w, h;
    bool rotated;
};

bool writeSheet(const std::string& folder) {
    const int W = 512;
    const int H = 256;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) {
        return false;
    }
    // Starts fully transparent, so the uncovered parts of each cell stay empty.
    SDL_FillRect(s, nullptr, 0);
    SDL_LockSurface(s);
    Painter p{s};
    std::vector<Frame> frames;

    // A white rounded square with a grey rim: tints show on it.
    p.shape(0, 0, 48, 48, 190, 190, 190,
            [](float x, float y) { return roundedBox(x, y, 24, 24, 23, 23, 8); });
    // Painted over the grey square; being 4 px smaller on each side, it leaves the rim visible.
    p.shape(0, 0, 48, 48, 255, 255, 255,
            [](float x, float y) { return roundedBox(x, y, 24, 24, 19, 19, 6); });
    frames.push_back({"demo_square.png", 0, 0, 48, 48, false});
    // A star.
    p.shape(48, 0, 48, 48, 255, 255, 255,
            [](float x, float y) { return star(x, y, 24, 25, 23, 10); });
    frames.push_back({"demo_star.png", 48, 0, 48, 48, false});
    // An arrow pointing right, to show flips and rotation.
    p.shape(96, 0, 48, 48, 255, 255, 255, [](float x, float y) {
        const float body = roundedBox(x, y, 18, 24, 14, 6, 2);
        // fmax intersects the limits: x from 26 to 46, with a half height of (46 - x) * 0.8 that
        // narrows from 16 to 0.
        const float head =
            std::fmax(std::fmax(x - 46.0f, 26.0f - x), std::fabs(y - 24.0f) - (46.0f - x) * 0.8f);
        // fmin joins the two parts; the body ends at x = 32, inside the head, so there is no gap.
        return std::fmin(body, head);
    });
    frames.push_back({"demo_arrow.png", 96, 0, 48, 48, false});
    // Four steps of a little walker: body, head and legs that swing.
    for (int i = 0; i < 4; ++i) {
        const int x0 = 144 + i * 40;
        // A quarter turn per step gives swings of about 0, 8, 0 and -8, putting the legs at x =
        // 16/24, 20/20, 16/24 and 12/28.
        const float swing = std::sin(static_cast<float>(i) * 1.5708f) * 8.0f;
        p.shape(x0, 0, 40, 48, 255, 210, 60,
                [](float x, float y) { return circle(x, y, 20, 12, 9); });
        p.shape(x0, 0, 40, 48, 70, 130, 255,
                [](float x, float y) { return roundedBox(x, y, 20, 28, 9, 8, 3); });
        p.shape(x0, 0, 40, 48, 60, 60, 60, [swing](float x, float y) {
            return std::fmin(roundedBox(x, y, 16 + swing * 0.5f, 41, 3, 6, 1.5f),
                             roundedBox(x, y, 24 - swing * 0.5f, 41, 3, 6, 1.5f));
        });
        frames.push_back({"demo_walk_" + std::to_string(i + 1) + ".png", x0, 0, 40, 48, false});
    }
    // The spotlight disc, 144 across, with a soft rim.
    p.shape(0, 48, 144, 144, 255, 255, 255,
            [](float x, float y) { return circle(x, y, 72, 72, 70) * 0.5f; });
    frames.push_back({"demo_spot.png", 0, 48, 144, 144, false});
    // A button face.
    p.shape(144, 48, 160, 56, 40, 90, 160,
            [](float x, float y) { return roundedBox(x, y, 80, 28, 79, 27, 14); });
    // The lighter face sits 2 px higher inside the dark one, leaving a rim of 3 px above and 7 px
    // below.
    p.shape(144, 48, 160, 56, 90, 160, 240,
            [](float x, float y) { return roundedBox(x, y, 80, 26, 75, 22, 11); });
    frames.push_back({"demo_button.png", 144, 48, 160, 56, false});
    // Sound on and off icons.
    for (int i = 0; i < 2; ++i) {
        const int x0 = 304 + i * 56;
        p.shape(x0, 48, 56, 56, 250, 250, 250,
                [](float x, float y) { return circle(x, y, 28, 28, 27); });
        // The speaker is a small box joined to a cone that widens from x = 24 to 36.
        p.shape(x0, 48, 56, 56, 40, 40, 40, [](float x, float y) {
            return std::fmin(
                roundedBox(x, y, 20, 28, 5, 7, 1),
                std::fmax(std::fabs(y - 28.0f) - (x - 20.0f) * 0.9f, std::fabs(x - 30.0f) - 6.0f));
        });
        if (i == 1) {
            p.shape(x0, 48, 56, 56, 220, 30, 30, [](float x, float y) {
                // 0.7071 turns |x - y| into the distance from the diagonal, and 3 off makes a bar
                // 6 px wide. The added term ends it about 22 px from the centre.
                return std::fabs((x - 28.0f) - (y - 28.0f)) * 0.7071f - 3.0f +
                       std::fmax(0.0f, std::hypot(x - 28.0f, y - 28.0f) - 22.0f);
            });
        }
        frames.push_back(
            {i == 0 ? "demo_sound_on.png" : "demo_sound_off.png", x0, 48, 56, 56, false});
    }
    // The progress bar, 240 × 24, stored turned 90° clockwise (24 wide, 240 high in the atlas).
    p.shape(480, 0, 24, 240, 255, 255, 255,
            [](float x, float y) { return roundedBox(x, y, 12, 120, 11, 119, 10); });
    // Recorded as 240 x 24 although the painted area is 24 x 240; the last field marks the turn.
    frames.push_back({"demo_bar.png", 480, 0, 240, 24, true});

    // Painting writes straight into the pixels and so belongs between lock and unlock; saving
    // comes after.
    SDL_UnlockSurface(s);
    const std::string png = folder + "/demo_sheet.png";
    const bool saved = IMG_SavePNG(s, png.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!saved) {
        platformLogError("demo: cannot write %s", png.c_str());
        return false;
    }
    std::ofstream plist(folder + "/demo_sheet.plist");
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sheet version=\"1\" "
             "texture=\"demo_sheet.png\" width=\""
          << W << "\" height=\"" << H << "\" scale=\"2\">\n";
    for (const Frame& f : frames) {
        plist << "  <frame name=\"" << f.name << "\" x=\"" << f.x << "\" y=\"" << f.y << "\" w=\""
              << f.w << "\" h=\"" << f.h << "\" rotated=\"" << (f.rotated ? 1 : 0)
              << "\" sourceW=\"" << f.w << "\" sourceH=\"" << f.h
              << "\" offsetX=\"0\" offsetY=\"0\"/>\n";
    }
    plist << "</sheet>\n";
    // The stream's state covers opening and the writes so far, so a folder that cannot be written
    // gives false.
    return static_cast<bool>(plist);
}

bool writeFont(const std::string& folder, const std::string& ttf) {
    // Skipped when the library is already running, so its start count is not raised again.
    if (TTF_WasInit() == 0) {
        TTF_Init();
    }
    TTF_Font* font = TTF_OpenFont(ttf.c_str(), 36);
    if (font == nullptr) {
        platformLogError("demo: cannot open %s", ttf.c_str());
        return false;
    }
    TTF_SetFontOutline(font, 0);
    const std::string chars =
        "0123456789%/.:!-+ ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int W = 512;
    const int H = 256;
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, 0);
    std::ostringstream fnt;
    const int lineHeight = TTF_FontLineSkip(font);
    fnt << "info face=\"demo\" size=36\ncommon lineHeight=" << lineHeight
        << " base=" << TTF_FontAscent(font) << " scaleW=" << W << " scaleH=" << H
        << " pages=1\npage id=0 file=\"demo_font.png\"\nchars count=" << chars.size() << "\n";
    int x = 0;
    int y = 0;
    const SDL_Color white{255, 255, 255, 255};
    // The characters are all ASCII, so each byte is a code point and chars.size() is the number of
    // glyph lines.
    for (char c : chars) {
        SDL_Surface* g = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(c), white);
        int advance = 0;
        TTF_GlyphMetrics32(font, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr,
                           &advance);
        // A glyph without a surface gets size 0 but still gets its line and advance, which keeps
        // the count in the header right.
        const int gw = g != nullptr ? g->w : 0;
        const int gh = g != nullptr ? g->h : 0;
        // Starts a new row when the glyph and its 2 px gap do not fit: at x = 490, a width of 21
        // needs 513 and wraps.
        if (x + gw + 2 > W) {
            x = 0;
            y += lineHeight + 2;
        }
        if (g != nullptr) {
            // Copies colour and alpha unchanged; blending onto the transparent page would darken
            // the soft edges.
            SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, y, gw, gh};
            SDL_BlitSurface(g, nullptr, page, &at);
            SDL_FreeSurface(g);
        }
        fnt << "char id=" << static_cast<int>(c) << " x=" << x << " y=" << y << " width=" << gw
            << " height=" << gh << " xoffset=0 yoffset=0 xadvance=" << advance
            << " page=0 chnl=15\n";
        x += gw + 2;
    }
    TTF_CloseFont(font);
    const bool saved = IMG_SavePNG(page, (folder + "/demo_font.png").c_str()) == 0;
    SDL_FreeSurface(page);
    // The description is written only after the loop, from the text gathered there, so its
    // positions match the page.
    std::ofstream(folder + "/demo_font.fnt") << fnt.str();
    return saved;
}

}  // namespace

// The font is attempted only when the sheet succeeded.
bool write(const std::string& folder, const std::string& latinFont) {
    return writeSheet(folder) && writeFont(folder, latinFont);
}

}  // namespace DemoAssets
