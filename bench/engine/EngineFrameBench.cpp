// Engine frame cost against a raw SDL_RenderGeometry loop of the same quads, on the headless
// GL renderer (SDL_VIDEODRIVER=offscreen is set when absent). Every frame ends with a read of
// one pixel so the GPU work is in the time. Run:
//   engine-bench --benchmark_filter='BM_(Engine|RawGeometry)Frame/'
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/TemporaryFolder.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineStats.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TextureCache.h"
#include "bench/common/RawGeometryLoop.h"

namespace {

pe::SdlPlatform* g_platform = nullptr;
constexpr int kWidth = 640;
constexpr int kHeight = 960;

using bench::Placement;
using bench::placements;

// A fresh running scene of n sprites; `twoAtlases`: 0 one atlas, 1 four z-layers alternating
// atlases, 2 every sprite alternating.
std::vector<pe::Sprite*> buildScene(int n, int twoAtlases) {
    pe::Director& d = pe::Director::getInstance();
    d.reset();
    auto scene = pe::Scene::create();
    std::vector<pe::Sprite*> sprites;
    const auto where = placements(n);
    for (int i = 0; i < n; ++i) {
        bool second = false;
        int z = 0;
        if (twoAtlases == 1) {
            z = (i * 4) / n;
            second = z % 2 == 1;
        } else if (twoAtlases == 2) {
            z = i;
            second = i % 2 == 1;
        }
        char name[16];
        std::snprintf(name, sizeof name, "%c%d.png", second ? 'b' : 'a',
                      where[static_cast<std::size_t>(i)].frame);
        pe::Sprite* s = scene->addChild(pe::Sprite::createWithSpriteFrameName(name), z);
        s->setPosition(where[static_cast<std::size_t>(i)].x, where[static_cast<std::size_t>(i)].y);
        sprites.push_back(s);
    }
    d.runWithScene(std::move(scene));
    return sprites;
}

void finishFrame() {
    bench::finishFrame(*g_platform->getRenderer());
}

// Frames of the scene as built: nothing moves.
void runStillFrames(benchmark::State& state) {
    pe::Director& d = pe::Director::getInstance();
    for (auto _ : state) {
        d.getScheduler().update(1.0f / 60);
        d.drawScene();
        finishFrame();
    }
    state.counters["batches"] = pe::EngineStats::get().batchesLastFrame;
    state.counters["quads"] = pe::EngineStats::get().quadsLastFrame;
}

void BM_EngineFrame(benchmark::State& state) {
    buildScene(static_cast<int>(state.range(0)), 0);
    runStillFrames(state);
}
BENCHMARK(BM_EngineFrame)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Every sprite moves every frame: the cost of transform and quad recomputation on top.
void BM_EngineFrameAllMoving(benchmark::State& state) {
    auto sprites = buildScene(static_cast<int>(state.range(0)), 0);
    pe::Director& d = pe::Director::getInstance();
    float phase = 0.0f;
    for (auto _ : state) {
        phase += 0.5f;
        for (pe::Sprite* s : sprites) {
            s->setPositionX(s->getPositionX() +
                            (static_cast<int>(phase) % 2 == 0 ? 0.25f : -0.25f));
        }
        d.getScheduler().update(1.0f / 60);
        d.drawScene();
        finishFrame();
    }
    state.counters["batches"] = pe::EngineStats::get().batchesLastFrame;
}
BENCHMARK(BM_EngineFrameAllMoving)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Two atlases: arg 1 = four z-layers alternating atlases (a typical screen), 2 = every sprite
// alternating (the worst case). The batches counter is the number of drawQuads calls.
void BM_EngineFrameTwoAtlases(benchmark::State& state) {
    buildScene(300, static_cast<int>(state.range(0)));
    runStillFrames(state);
}
BENCHMARK(BM_EngineFrameTwoAtlases)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The same quads written by hand: one SDL_RenderGeometry call over prepared vertices.
void BM_RawGeometryFrame(benchmark::State& state) {
    bench::runRawGeometryFrames(state, *g_platform->getRenderer(), "benchA.png");
}
BENCHMARK(BM_RawGeometryFrame)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setLogQuiet(true);
    const TemporaryFolder temporary("plovantis-engine-bench");
    const std::string folder = temporary.str();
    pe::LaunchOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    options.dataDir = folder;
    pe::SdlPlatform platform(options);
    if (!platform.start()) {
        return 1;
    }
    // Each frame here does its own one-pixel read; the headless renderer's read at present
    // would wait for the GPU a second time.
    platform.getRenderer()->setFinishEachFrame(false);
    g_platform = &platform;
    pe::Director::getInstance().setDesignResolutionSize(320, 480);
    bench::writeAtlas(folder, "benchA", "a");
    bench::writeAtlas(folder, "benchB", "b");
    FileUtils::getInstance().addSearchPath(folder);
    pe::SpriteFrameCache::getInstance().addSpriteFramesWithFile("benchA.plist");
    pe::SpriteFrameCache::getInstance().addSpriteFramesWithFile("benchB.plist");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_platform = nullptr;
    return 0;
}
