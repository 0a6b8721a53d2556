#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace pe {
class SdlPlatform;
}
namespace bench {
class SinkRenderer;
}
class ReplayedRun;

// What the game-bench benchmarks share: the headless platform, the replays, the densest
// stretch of the dense stage, and the sink renderer that takes the drawing out.
namespace gamebench {

constexpr int kWidth = 640;
constexpr int kHeight = 960;
// The stretch is found at 60 Hz (every display frame steps the simulation, whose interval is
// 1/90 s); 120 Hz is the game's requested display rate, where about every second frame does.
constexpr double kFrameHz = 60.0;
constexpr double kGameHz = 120.0;
constexpr int kDenseStage = 8;
constexpr int kDenseMode = 0;
constexpr int kStretchFrames = 240;  // 4 s at 60 Hz
constexpr int kMaxFrames = 300 * 120;

struct Stretch {
    int start = 0;  // display frames at 60 Hz since the screen was made
    double meanObjects = 0.0;
    double meanQuads = 0.0;
    int maxQuads = 0;
    double meanBatches = 0.0;
    float startX = 0.0f;  // the runner's course x at the start
};

pe::SdlPlatform& platform();
void setPlatform(pe::SdlPlatform* platform);
const std::string& replays();
const Stretch& stretch();
void setStretch(const Stretch& s);
// Takes textures through the real renderer, draws nothing; lives as long as the program.
bench::SinkRenderer& sink();

// The stretch at `hz` (60 or 120): its first display frame and its length in frames.
int stretchStart(double hz);
int stretchFrames(double hz);

// Plays the dense stage untimed up to the first frame of the stretch on the sink (nothing is
// drawn), then leaves the director on the real renderer; false (the benchmark skipped with
// the reason) when the replay does not load.
bool playUpToTheStretch(ReplayedRun& run, double hz, benchmark::State& state);

// The after-draw hook: one pixel read through the director's renderer (nothing on the sink),
// so the GPU's work of the frame is inside its time.
void readOnePixel();

// The no-fill pair, the empty-frame floors and the stronger raw loop (GameNoFillBench.cpp).
void registerNoFillBenchmarks();

}  // namespace gamebench
