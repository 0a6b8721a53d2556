// The icon step: the game's icon drawn from its own title art, the runner standing on the
// title's ground under the title's sky, in a square with rounded corners, at one pixel size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "Commands.h"
#include "FramePaths.h"
#include "Image.h"
#include "Process.h"

namespace plovantis::assets {
namespace fs = std::filesystem;

namespace {
constexpr const char* kSheet = "title_gameimage";
constexpr std::uint8_t kSky[3] = {89, 213, 254};  // the title's background
constexpr double kGroundTop = 0.62;               // of the icon's height, from the top
constexpr double kRunnerWidth = 0.66;             // of the icon's width
constexpr double kCornerRadius = 0.18;            // of the icon's side

// One frame's SVG rasterised `width` pixels wide (its own aspect kept).
Image raster(const Options& opt, const std::string& frame, int width, const std::string& tmp) {
    Process::run({opt.get("rsvg", "rsvg-convert"), "-f", "png", "-a", "-w", std::to_string(width),
                  "-o", tmp, FramePaths::svg(opt.get("art"), kSheet, frame)});
    Image img = Image::loadPng(tmp);
    fs::remove(tmp);
    return img;
}

// Coverage (0..1) of the pixel (x, y) by a square of side s with corners of radius r.
double roundedCover(int x, int y, int s, double r) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double cx = std::clamp(px, r, s - r);
    const double cy = std::clamp(py, r, s - r);
    const double d = std::hypot(px - cx, py - cy);
    return std::clamp(r + 0.5 - d, 0.0, 1.0);
}

}  // namespace

void buildIcon(const Options& opt) {
    const double sizeValue = opt.number("size");
    if (!(sizeValue >= 16 && sizeValue <= 1024) || sizeValue != std::floor(sizeValue)) {
        throw std::runtime_error("--size wants a whole number of pixels from 16 to 1024");
    }
    const int s = static_cast<int>(sizeValue);
    const fs::path out = opt.get("out");
    fs::create_directories(out.parent_path());
    const std::string tmp = out.string() + ".part.png";

    Image icon(s, s);
    icon.fill(0, 0, s, s,
              static_cast<std::uint32_t>(kSky[0]) << 24 |
                  static_cast<std::uint32_t>(kSky[1]) << 16 |
                  static_cast<std::uint32_t>(kSky[2]) << 8 | 0xffu);
    const int groundTop = static_cast<int>(std::lround(kGroundTop * s));
    icon.blend(raster(opt, "title_ground.png", s, tmp), 0, groundTop);
    const Image runner =
        raster(opt, "title_char.png", static_cast<int>(std::lround(kRunnerWidth * s)), tmp);
    // On its feet on the grass, a little left of the middle as on the title.
    icon.blend(runner, (s - runner.width()) / 2 - s / 20, groundTop - runner.height() + s / 64);

    const double r = kCornerRadius * s;
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            std::uint8_t* p = icon.pixel(x, y);
            p[3] = static_cast<std::uint8_t>(std::lround(p[3] * roundedCover(x, y, s, r)));
        }
    }
    icon.savePng(tmp);
    fs::rename(tmp, out);
    std::printf("icon %s: %d x %d\n", out.filename().string().c_str(), s, s);
}

}  // namespace plovantis::assets
