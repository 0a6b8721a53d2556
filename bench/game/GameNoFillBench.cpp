// The game's frame with the rasteriser's fill taken out, against a hand-written loop, and the
// empty-frame floors. The engine's side (BM_GameFrameNoFill) plays the densest stretch through
// the sink renderer: the whole frame of the game (touches, simulation, scene update, actions,
// traversal, quad building, batching, the submission call) with nothing rasterised. The hand
// side (BM_HandGameFrameNoFill) steps a copy of the same run from the same state through the
// same frames and builds the same quads from flat records (see HandDrawnRun). Their ratio is
// the engine's cost over what a hand-written loop must do anyway; goal ≤ 1.3.
// BM_EmptyFrame is a director frame of an empty scene on the real renderer (clear, one-pixel
// read, present: the floor under every filled frame); BM_EmptyFrameNoFill the same on the
// sink (the engine's fixed cost of a frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/TouchScript.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineStats.h"
#include "Engine/Scene/Scene.h"
#include "bench/common/SinkRenderer.h"
#include "bench/game/GameBench.h"
#include "bench/game/HandDrawnRun.h"
#include "bench/game/ReplayedRun.h"
#include "tests/support/HeapCounter.h"

namespace gamebench {
namespace {

void noHook() {}

// Nodes of the running scene, and of them the ones shown (every ancestor visible too).
void countNodes(const pe::Node& node, bool shown, int& all, int& visible) {
    ++all;
    const bool here = shown && node.isVisible();
    visible += here ? 1 : 0;
    for (const auto& child : node.getChildren()) {
        countNodes(*child, here, all, visible);
    }
}

void BM_GameFrameNoFill(benchmark::State& state) {
    const double hz = static_cast<double>(state.range(0));
    ReplayedRun run(kDenseStage, kDenseMode, replays(), hz);
    if (!playUpToTheStretch(run, hz, state)) {
        return;
    }
    pe::Director& director = pe::Director::getInstance();
    bench::SinkRenderer& s = sink();
    director.setRenderer(&s);
    director.setAfterDrawHook(noHook);
    const std::uint64_t quadsBefore = s.getQuads();
    const std::uint64_t batchesBefore = s.getBatches();
    const double filledBefore = s.getFilledPixels();
    const long allocationsBefore = heap_counter::allocations();
    for (auto _ : state) {
        run.frame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] =
        static_cast<double>(heap_counter::allocations() - allocationsBefore) / n;
    state.counters["quads"] = static_cast<double>(s.getQuads() - quadsBefore) / n;
    state.counters["batches"] = static_cast<double>(s.getBatches() - batchesBefore) / n;
    state.counters["overdraw"] =
        (s.getFilledPixels() - filledBefore) / (n * static_cast<double>(kWidth * kHeight));
    state.counters["textureBytes"] =
        static_cast<double>(platform().getRenderer()->getResidentTextureBytes());
    int all = 0;
    int visible = 0;
    if (director.getRunningScene() != nullptr) {
        countNodes(*director.getRunningScene(), true, all, visible);
    }
    state.counters["nodes"] = all;
    state.counters["nodesShown"] = visible;
    director.setAfterDrawHook(readOnePixel);
    director.setRenderer(platform().getRenderer());
    if (run.isOver()) {
        state.SkipWithError("the run ended inside the stretch");
    }
}

void BM_HandGameFrameNoFill(benchmark::State& state) {
    const double hz = static_cast<double>(state.range(0));
    pe::Director& director = pe::Director::getInstance();
    bench::SinkRenderer& s = sink();
    const int frames = stretchFrames(hz);
    // First the engine plays the stretch once (untimed) to give the quads of each frame, and
    // where its runner ends.
    float engineX = 0.0f;
    {
        ReplayedRun recorded(kDenseStage, kDenseMode, replays(), hz);
        if (!playUpToTheStretch(recorded, hz, state)) {
            return;
        }
        director.setRenderer(&s);
        director.setAfterDrawHook(noHook);
        s.clearRecording();
        s.startRecording();
        for (int i = 0; i < frames; ++i) {
            recorded.frame();
        }
        s.stopRecording();
        const GameLayer* game = ReplayedRun::game();
        engineX = game != nullptr ? game->getManager()->getPlayer()->positionX : 0.0f;
    }
    // Then a second screen up to the same frame: the copy starts from the state the game had
    // there (its shared state included), and the game stands still while the copy runs.
    ReplayedRun run(kDenseStage, kDenseMode, replays(), hz);
    if (!playUpToTheStretch(run, hz, state)) {
        return;
    }
    std::string error;
    const std::string path = replays() + "/" + TouchScript::replayFileName(kDenseStage, kDenseMode);
    const std::optional<TouchScript> script = TouchScript::load(path, error);
    const GameLayer* game = ReplayedRun::game();
    if (!script || game == nullptr || game->getManager() == nullptr) {
        state.SkipWithError("no run to copy at the stretch");
        return;
    }
    director.setRenderer(&s);
    director.setAfterDrawHook(noHook);
    HandDrawnRun hand(*game, *script, director.getViewTransform(), static_cast<float>(1.0 / hz));
    hand.takeSprites(s);
    s.clearRecording();
    const std::uint64_t quadsBefore = s.getQuads();
    const long allocationsBefore = heap_counter::allocations();
    for (auto _ : state) {
        hand.frame(s);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] =
        static_cast<double>(heap_counter::allocations() - allocationsBefore) / n;
    state.counters["quads"] = static_cast<double>(s.getQuads() - quadsBefore) / n;
    // The copy's runner against the game's after the same frames: 0 when it ran the same run.
    state.counters["runnerDx"] = std::fabs(static_cast<double>(hand.runnerX() - engineX));
    director.setAfterDrawHook(readOnePixel);
    director.setRenderer(platform().getRenderer());
}

// An empty running scene: state.range(0) = 1 on the sink, 0 on the real renderer.
void BM_EmptyFrame(benchmark::State& state) {
    const bool noFill = state.range(0) != 0;
    pe::Director& director = pe::Director::getInstance();
    director.reset();
    director.runWithScene(pe::Scene::create());
    if (noFill) {
        director.setRenderer(&sink());
        director.setAfterDrawHook(noHook);
    }
    const float frameTime = static_cast<float>(1.0 / kGameHz);
    const long allocationsBefore = heap_counter::allocations();
    for (auto _ : state) {
        director.mainLoop(frameTime);
    }
    state.counters["allocs"] =
        static_cast<double>(heap_counter::allocations() - allocationsBefore) /
        static_cast<double>(state.iterations());
    director.setAfterDrawHook(readOnePixel);
    director.setRenderer(platform().getRenderer());
}

}  // namespace

void registerNoFillBenchmarks() {
    for (const double hz : {kFrameHz, kGameHz}) {
        const int arg = static_cast<int>(hz);
        benchmark::RegisterBenchmark("BM_GameFrameNoFill", BM_GameFrameNoFill)
            ->Arg(arg)
            ->Iterations(stretchFrames(hz))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_HandGameFrameNoFill", BM_HandGameFrameNoFill)
            ->Arg(arg)
            ->Iterations(stretchFrames(hz))
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_EmptyFrame", BM_EmptyFrame)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace gamebench
