// game-bench: the game's frame on the headless GL renderer against hand-written loops, with
// and without the rasteriser's fill, and the batches per frame of every stage and mode played
// whole. Run (release build, pinned, interleaved):
//   taskset -c 2 game-bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// Before registering, stage 8 (normal mode) is played once by its replay (on the sink: nothing
// drawn) and the densest stretch found: the kStretchFrames consecutive display frames at 60 Hz
// with the most course objects in the simulation's window (twice as many frames at 120 Hz).
// Every timed benchmark rebuilds the screen and plays it up to the stretch untimed on the sink,
// so the play-up draws nothing.
// With fill: BM_GameFrame/<Hz> plays the stretch; BM_GameFrameGhost/<Hz> the same with the ghost
// of the best run on (the replay kept as the stage's best run, its ghost placed every frame);
// BM_RawGameGeometryFrame/<Hz>/0 replays, by hand, the batches the engine submitted for those
// frames (same textures, blend modes and vertices), and /<Hz>/1 the stronger raw loop (no clear
// under an opaque full-screen quad, opaque quads unblended); BM_RawGeometryFrame/<quads> draws as
// many quads of one atlas. Without fill (GameNoFillBench.cpp): BM_GameFrameNoFill/<Hz> against
// BM_HandGameFrameNoFill, and the empty-frame floors BM_EmptyFrame/0 (filled) and /1 (no fill).
// BM_StageBatches/<stage>/<mode> plays a whole stage once at 120 Hz and reports batchesMax and
// batchesMean over its frames (the engine's counters), goal ≤ 4.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/App/AppDelegate.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/RunArchive.h"
#include "Classes/Game/Manager/RunRecord.h"
#include "Classes/Game/Manager/TouchScript.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Base/TemporaryFolder.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineStats.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "bench/common/RawGeometryLoop.h"
#include "bench/common/RawReplay.h"
#include "bench/common/RecordingRenderer.h"
#include "bench/common/SinkRenderer.h"
#include "bench/game/GameBench.h"
#include "bench/game/ReplayedRun.h"
#include "tests/support/HeapCounter.h"

namespace {

using namespace gamebench;

// Plays stage 8 by its replay and finds the densest stretch.
bool findDensestStretch(Stretch& out) {
    ReplayedRun run(kDenseStage, kDenseMode, replays(), kFrameHz);
    if (!run.ok()) {
        std::fprintf(stderr, "game-bench: %s\n", run.error().c_str());
        return false;
    }
    std::vector<int> objects;
    std::vector<int> quads;
    std::vector<int> batches;
    std::vector<float> xs;
    pe::Director::getInstance().setRenderer(&sink());
    while (!run.isOver() && run.getFrames() < kMaxFrames) {
        run.frame();
        objects.push_back(ReplayedRun::objectsInWindow());
        quads.push_back(static_cast<int>(pe::EngineStats::get().quadsLastFrame));
        batches.push_back(static_cast<int>(pe::EngineStats::get().batchesLastFrame));
        const GameLayer* game = ReplayedRun::game();
        xs.push_back(game != nullptr && game->getManager() != nullptr
                         ? game->getManager()->getPlayer()->positionX
                         : 0.0f);
    }
    pe::Director::getInstance().setRenderer(platform().getRenderer());
    const GameLayer* last = ReplayedRun::game();
    const bool cleared =
        last != nullptr && last->getRunSummary().outcome == RunSummary::Outcome::Cleared;
    std::printf("stage %d mode %d by its replay: %s after %zu display frames\n", kDenseStage,
                kDenseMode, cleared ? "cleared" : "NOT cleared", objects.size());
    // The stretch must end before the run does.
    const int n = static_cast<int>(objects.size()) - 1;
    if (n < kStretchFrames) {
        return false;
    }
    long sum = 0;
    for (int i = 0; i < kStretchFrames; ++i) {
        sum += objects[static_cast<std::size_t>(i)];
    }
    long best = sum;
    int bestStart = 0;
    for (int i = kStretchFrames; i < n; ++i) {
        sum += objects[static_cast<std::size_t>(i)] -
               objects[static_cast<std::size_t>(i - kStretchFrames)];
        if (sum > best) {
            best = sum;
            bestStart = i - kStretchFrames + 1;
        }
    }
    out.start = bestStart;
    out.meanObjects = static_cast<double>(best) / kStretchFrames;
    long q = 0;
    long b = 0;
    out.maxQuads = 0;
    for (int i = bestStart; i < bestStart + kStretchFrames; ++i) {
        q += quads[static_cast<std::size_t>(i)];
        b += batches[static_cast<std::size_t>(i)];
        out.maxQuads = std::max(out.maxQuads, quads[static_cast<std::size_t>(i)]);
    }
    out.meanQuads = static_cast<double>(q) / kStretchFrames;
    out.meanBatches = static_cast<double>(b) / kStretchFrames;
    out.startX = xs[static_cast<std::size_t>(bestStart)];
    std::printf(
        "densest stretch of stage %d mode %d: display frames %d..%d of %d at %.0f Hz (runner x "
        "%.0f), objects in the window %.1f mean, quads %.1f mean / %d max, batches %.2f mean\n",
        kDenseStage, kDenseMode, bestStart, bestStart + kStretchFrames - 1, n + 1, kFrameHz,
        static_cast<double>(out.startX), out.meanObjects, out.meanQuads, out.maxQuads,
        out.meanBatches);
    std::fflush(stdout);
    return true;
}

// Keeps the dense stage's replay as its best run and turns the ghost on while it lives (off
// again after). False when the replay cannot be read or the file written.
class GhostOfTheReplay {
  public:
    explicit GhostOfTheReplay(bool on) : on_(on) {
        if (!on_) {
            return;
        }
        std::string error;
        std::optional<TouchScript> touches = TouchScript::load(
            replays() + "/" + TouchScript::replayFileName(kDenseStage, kDenseMode), error);
        if (!touches) {
            return;
        }
        RunRecord best;
        best.gameVersion = RunRecord::currentGameVersion();
        best.stage = kDenseStage;
        best.mode = kDenseMode;
        best.stageSha256 = RunRecord::stageFileSha256(kDenseStage, "").value_or("");
        best.cleared = true;
        best.distance = 100.0f;
        best.seconds = 300.0;
        best.touches = std::move(*touches);
        const std::string path = RunArchive(SettingsStore::getInstance().getDataFolder())
                                     .bestRunPath(kDenseStage, kDenseMode);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << best.toText();
        ok_ = out.good() && PrivateUserDefault::setGhostOfBest(true);
    }
    ~GhostOfTheReplay() {
        if (on_) {
            PrivateUserDefault::setGhostOfBest(false);
        }
    }
    GhostOfTheReplay(const GhostOfTheReplay&) = delete;
    GhostOfTheReplay& operator=(const GhostOfTheReplay&) = delete;
    bool ok() const { return !on_ || ok_; }

  private:
    bool on_;
    bool ok_ = false;
};

// The densest stretch of stage 8, frame by frame at state.range(0) Hz: the replay's touches,
// the simulation update, the scene update, the render, the one-pixel read and the present.
// Counters per frame: quads, batches, objects, allocations (C++ heap, the real renderer's
// path included), overdraw (screens of pixels filled: clears and every quad's bounds on the
// screen) and the resident texture bytes at the end.
// state.range(1) = 1 lets the director repeat unchanged frames (nothing submitted or
// presented), as the game does; 0 draws every frame, like the hand-written loops.
// With `ghost` the ghost of the best run is on (counter ghostSamples: its track's length).
void gameFrame(benchmark::State& state, bool ghost) {
    const double hz = static_cast<double>(state.range(0));
    const GhostOfTheReplay ghostOn(ghost);
    if (!ghostOn.ok()) {
        state.SkipWithError("the best run for the ghost could not be written");
        return;
    }
    ReplayedRun run(kDenseStage, kDenseMode, replays(), hz);
    if (!playUpToTheStretch(run, hz, state)) {
        return;
    }
    const GameLayer* layer = ReplayedRun::game();
    const std::size_t ghostSamples =
        layer != nullptr ? layer->getGhostTrack().size() : static_cast<std::size_t>(0);
    if (ghost && ghostSamples == 0) {
        state.SkipWithError("the game screen has no ghost");
        return;
    }
    pe::Director::getInstance().setRepeatsUnchanged(state.range(1) != 0);
    const std::uint64_t repeatedBefore = pe::EngineStats::get().framesRepeated;
    pe::SdlRenderer& real = *platform().getRenderer();
    long quads = 0;
    long batches = 0;
    long objects = 0;
    const double filledBefore = real.getFilledPixels();
    const long allocationsBefore = heap_counter::allocations();
    for (auto _ : state) {
        run.frame();
        quads += pe::EngineStats::get().quadsLastFrame;
        batches += pe::EngineStats::get().batchesLastFrame;
        objects += ReplayedRun::objectsInWindow();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] =
        static_cast<double>(heap_counter::allocations() - allocationsBefore) / n;
    state.counters["overdraw"] =
        (real.getFilledPixels() - filledBefore) / (n * static_cast<double>(kWidth * kHeight));
    state.counters["textureBytes"] = static_cast<double>(real.getResidentTextureBytes());
    state.counters["quads"] = static_cast<double>(quads) / n;
    state.counters["batches"] = static_cast<double>(batches) / n;
    state.counters["objects"] = static_cast<double>(objects) / n;
    state.counters["repeated"] =
        static_cast<double>(pe::EngineStats::get().framesRepeated - repeatedBefore);
    state.counters["ghostSamples"] = static_cast<double>(ghostSamples);
    pe::Director::getInstance().setRepeatsUnchanged(false);
    if (run.isOver()) {
        state.SkipWithError("the run ended inside the stretch");
    }
}

void BM_GameFrame(benchmark::State& state) {
    gameFrame(state, false);
}

void BM_GameFrameGhost(benchmark::State& state) {
    gameFrame(state, true);
}

void BM_RawGeometryFrame(benchmark::State& state) {
    bench::runRawGeometryFrames(state, *platform().getRenderer(), "benchA.png");
}

// The same stretch's own geometry drawn by hand at state.range(0) Hz: the game screen plays
// up to the stretch (untimed, on the sink) and through it (untimed) with a recording renderer
// in front of the real one, then the timed loop replays the recorded frames (every target
// switch, clear and batch, on the game's textures and blend modes) with SDL_RenderGeometry,
// the one-pixel read and the present. state.range(1) = 1 is the stronger loop: no clear where
// an opaque quad covers the screen, opaque quads drawn unblended. The ratio of BM_GameFrame to
// this is the engine's cost over the same (or the least) fill.
void BM_RawGameGeometryFrame(benchmark::State& state) {
    const double hz = static_cast<double>(state.range(0));
    const bool stronger = state.range(1) != 0;
    ReplayedRun run(kDenseStage, kDenseMode, replays(), hz);
    if (!playUpToTheStretch(run, hz, state)) {
        return;
    }
    pe::SdlRenderer& real = *platform().getRenderer();
    pe::Director& director = pe::Director::getInstance();
    {
        bench::RecordingRenderer recorder(real);
        director.setRenderer(&recorder);
        recorder.start();
        // The engine's picture of the last frame, sampled before its present.
        std::vector<pe::Color4B> engineGrid;
        const int frames = stretchFrames(hz);
        for (int i = 0; i < frames; ++i) {
            if (i == frames - 1) {
                director.setAfterDrawHook([&] {
                    engineGrid = bench::sampleGrid(real);
                    readOnePixel();
                });
            }
            run.frame();
        }
        director.setAfterDrawHook(readOnePixel);
        recorder.stop();
        if (run.isOver()) {
            state.SkipWithError("the run ended inside the stretch");
        } else {
            const bench::RawReplay replay(real, recorder, stronger);
            bench::runRecordedFrames(state, real, replay);
            const std::vector<pe::Color4B> rawGrid =
                bench::replayAndSample(real, replay, recorder.frames().size() - 1);
            int differing = 0;
            for (std::size_t i = 0; i < rawGrid.size(); ++i) {
                differing += i < engineGrid.size() && rawGrid[i] == engineGrid[i] ? 0 : 1;
            }
            // Of the kGridSide² sampled pixels of the last frame, how many the hand-drawn
            // replay got different from the engine: 0 when it draws the same picture.
            state.counters["pixelsDiffering"] = differing;
        }
        // Back to the real renderer before the recorder goes: the render queue made for the
        // recorder releases its targets through it, and the recorder then frees what it kept.
        director.setRenderer(&real);
    }
}

// A whole stage by its replay at the game's display rate (on the sink): batches per frame over
// every frame of the game screen from its first frame to the end of the run, and the frames
// repeated (drawn exactly as the one before: not submitted or presented again).
void BM_StageBatches(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    std::uint32_t maxBatches = 0;
    std::uint32_t maxInPlay = 0;  // while the run is stepped, outside the movies
    long framesOver4 = 0;
    double sumBatches = 0.0;
    long frames = 0;
    bool cleared = false;
    std::uint64_t repeated = 0;
    // On the sink: the counts are the engine's own, the same whatever draws them.
    pe::Director::getInstance().setRenderer(&sink());
    pe::Director::getInstance().setAfterDrawHook({});
    pe::Director::getInstance().setRepeatsUnchanged(true);
    for (auto _ : state) {
        ReplayedRun run(stage, mode, replays(), kGameHz);
        if (!run.ok()) {
            state.SkipWithError(run.error().c_str());
            return;
        }
        run.frame();  // the screen comes up
        const std::uint64_t repeatedBefore = pe::EngineStats::get().framesRepeated;
        while (!run.isOver() && run.getFrames() < kMaxFrames) {
            run.frame();
            const std::uint32_t b = pe::EngineStats::get().batchesLastFrame;
            maxBatches = std::max(maxBatches, b);
            sumBatches += b;
            framesOver4 += b > 4 ? 1 : 0;
            const GameLayer* game = ReplayedRun::game();
            if (game != nullptr && game->getIsUpdating() && game->getManager() != nullptr &&
                !game->getManager()->getIsInMovie()) {
                maxInPlay = std::max(maxInPlay, b);
            }
            ++frames;
        }
        repeated += pe::EngineStats::get().framesRepeated - repeatedBefore;
        const GameLayer* game = ReplayedRun::game();
        cleared = game != nullptr && game->getRunSummary().outcome == RunSummary::Outcome::Cleared;
    }
    pe::Director::getInstance().setRepeatsUnchanged(false);
    pe::Director::getInstance().setRenderer(platform().getRenderer());
    pe::Director::getInstance().setAfterDrawHook(readOnePixel);
    // Frames drawn exactly as the one before, so not submitted or presented again.
    state.counters["framesRepeated"] = static_cast<double>(repeated);
    state.counters["batchesMax"] = maxBatches;
    state.counters["batchesMaxInPlay"] = maxInPlay;
    state.counters["framesOver4"] = static_cast<double>(framesOver4);
    state.counters["batchesMean"] = frames > 0 ? sumBatches / static_cast<double>(frames) : 0.0;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["cleared"] = cleared ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setLogQuiet(true);
    const TemporaryFolder temporary("plovantis-game-bench");
    const std::string folder = temporary.str();
    pe::LaunchOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.frameTime = 1.0 / kFrameHz;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    options.dataDir = folder;
    options.resourceRoot = PLOVANTIS_DEFAULT_RESOURCES;
    int status = 0;
    {
        pe::SdlPlatform platform(options);
        if (!platform.start()) {
            return 1;
        }
        // Each frame here does its own one-pixel read; the headless renderer's read at present
        // would wait for the GPU a second time.
        platform.getRenderer()->setFinishEachFrame(false);
        // Every frame drawn unless a benchmark asks for repeats (the hand-written loops draw
        // every frame).
        pe::Director::getInstance().setRepeatsUnchanged(false);
        setPlatform(&platform);
        // The launch as the game does it (display, search paths, sounds, shared sheets), on
        // the dense stage; every benchmark then makes its own screen.
        AppDelegate app(AppLaunchOptions{kDenseStage, kDenseMode});
        app.setCurrentLanguage(pe::LanguageType::English);
        if (!app.applicationDidFinishLaunching()) {
            return 1;
        }
        pe::Director::getInstance().setAfterDrawHook(readOnePixel);
        bench::writeAtlas(folder, "benchA", "a");
        FileUtils::getInstance().addSearchPath(folder);
        pe::SpriteFrameCache::getInstance().addSpriteFramesWithFile("benchA.plist");

        Stretch found;
        if (!findDensestStretch(found)) {
            status = 1;
        } else {
            setStretch(found);
            const int quads = static_cast<int>(std::lround(found.meanQuads));
            for (const double hz : {kFrameHz, kGameHz}) {
                const int arg = static_cast<int>(hz);
                using Benchmark = void (*)(benchmark::State&);
                const std::pair<const char*, Benchmark> frames[] = {
                    {"BM_GameFrame", BM_GameFrame}, {"BM_GameFrameGhost", BM_GameFrameGhost}};
                for (const auto& [name, function] : frames) {
                    benchmark::RegisterBenchmark(name, function)
                        ->Args({arg, 0})
                        ->Args({arg, 1})
                        ->Iterations(stretchFrames(hz))
                        ->Unit(benchmark::kMicrosecond);
                }
                for (int stronger = 0; stronger <= 1; ++stronger) {
                    benchmark::RegisterBenchmark("BM_RawGameGeometryFrame", BM_RawGameGeometryFrame)
                        ->Args({arg, stronger})
                        ->Iterations(stretchFrames(hz))
                        ->Unit(benchmark::kMicrosecond);
                }
            }
            benchmark::RegisterBenchmark("BM_RawGeometryFrame", BM_RawGeometryFrame)
                ->Arg(quads)
                ->Unit(benchmark::kMicrosecond);
            registerNoFillBenchmarks();
            auto* batches = benchmark::RegisterBenchmark("BM_StageBatches", BM_StageBatches);
            for (int mode = 0; mode <= 1; ++mode) {
                for (int stage = 1; stage <= 8; ++stage) {
                    batches->Args({stage, mode});
                }
            }
            batches->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
        setPlatform(nullptr);
    }
    return status;
}
