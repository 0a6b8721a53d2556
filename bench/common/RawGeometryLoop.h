#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Scene/Color4B.h"

namespace pe {
class SdlRenderer;
}

// The reference the engine's frames are measured against: n quads of one atlas drawn by hand
// with a single SDL_RenderGeometry call over prepared vertices, each frame cleared first and
// ended with a one-pixel read and a present, as the engine's frame is. Pixels of the screen
// target, origin top-left.
namespace bench {

class RecordingRenderer;
class RawReplay;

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

// The timed loop over frames the engine drew: iteration i replays recorded frame
// i mod frames() by hand, every target switch, clear and batch with SDL_SetRenderTarget,
// SDL_RenderClear and SDL_RenderGeometry on the same textures and blend modes (or the
// stronger form's), then the same one-pixel read and present. Counters: quads and batches per
// frame replayed, clears left out and quads drawn unblended per frame.
void runRecordedFrames(benchmark::State& state, pe::SdlRenderer& renderer, const RawReplay& replay);

// The check that the replay is the engine's picture: kGridSide × kGridSide pixels at the
// centres of an even grid over the current target, row by row.
constexpr int kGridSide = 8;
std::vector<pe::Color4B> sampleGrid(pe::SdlRenderer& renderer);
// Draws recorded frame `frame` by hand (untimed), samples the grid, presents.
std::vector<pe::Color4B> replayAndSample(pe::SdlRenderer& renderer, const RawReplay& replay,
                                         std::size_t frame);

}  // namespace bench
