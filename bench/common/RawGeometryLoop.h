#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace pe {
class SdlRenderer;
}

// The reference the engine's frames are measured against: n quads of one atlas drawn by hand
// with a single SDL_RenderGeometry call over prepared vertices, each frame cleared first and
// ended with a one-pixel read and a present, as the engine's frame is. Pixels of the screen
// target, origin top-left.
namespace bench {

// Frames are 32 × 32 pixels (16 design units).
constexpr int kSpritePixels = 32;

// Writes an atlas of four 32 × 32 frames "<prefix>0..3.png" (different colours) as
// `<folder>/<name>.png` with its sheet `<name>.plist`.
void writeAtlas(const std::string& folder, const std::string& name, const std::string& prefix);

// Where quad i goes: design units inside a 320 × 480 screen, and which of the four frames.
struct Placement {
    float x, y;
    int frame;
};
// n placements from a fixed seed (the same on every call).
std::vector<Placement> placements(int n);

// Reads the pixel at the centre of the screen and presents.
void finishFrame(pe::SdlRenderer& renderer);

// The timed loop: state.range(0) quads of `atlasImage` (a file on the search paths, e.g.
// "benchA.png", loaded through the texture cache) on the screen of `renderer`.
void runRawGeometryFrames(benchmark::State& state, pe::SdlRenderer& renderer,
                          const std::string& atlasImage);

}  // namespace bench
