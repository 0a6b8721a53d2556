// Cost of one frame of play on a long, dense synthetic stage, and on one ten times longer:
// the per-frame work must depend on the window, not on the length of the stage.
#include <benchmark/benchmark.h>

#include <memory>

#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"

namespace {

constexpr float kSegment = 100.0f;  // one of every kind per 100 units of course

// A flat course with a dozen objects every 100 units, all placed where the runner passes
// without touching (above its head), so a run without touches plays to the end.
ObjectsData denseStage(int segments) {
    ObjectsData stage(1);
    DataHandler::insert(stage, DataHandler::getDefaultStartSwitcher(), 0);
    const float length = kSegment * static_cast<float>(segments);
    for (float x = 0.0f; x < length + 1000.0f; x += 300.0f) {
        GroundData g;
        g.position = Point2D(x, 118.0f);
        g.size = Size2D(300.0f, 76.0f);
        DataHandler::insert(stage, g, static_cast<int>(x));
    }
    for (int i = 1; i < segments; ++i) {
        const float x = kSegment * static_cast<float>(i) + 400.0f;
        const int column = static_cast<int>(x);
        auto at = [x](float dx, float y) { return Point2D(x + dx, y); };
        BarData bar;
        bar.position = at(0.0f, 300.0f);
        DataHandler::insert(stage, bar, column, 0);
        ScaffoldData scaffold;
        scaffold.position = at(0.0f, 340.0f);
        DataHandler::insert(stage, scaffold, column, 0);
        BlockData block;
        block.position = at(0.0f, 400.0f);
        block.columns = 3;
        DataHandler::insert(stage, block, column, 0);
        TriangleData triangles;
        triangles.position = at(5.0f, 260.0f);
        triangles.count = 3;
        DataHandler::insert(stage, triangles, column + 5, 0);
        SpikeData spike;
        spike.position = at(10.0f, 250.0f);
        DataHandler::insert(stage, spike, column + 10, 0);
        BombData bomb;
        bomb.position = at(20.0f, 280.0f);
        DataHandler::insert(stage, bomb, column + 20, 0);
        GhostData still;
        still.position = at(30.0f, 260.0f);
        still.type = i % 2 == 0 ? 0 : 11;
        DataHandler::insert(stage, still, column + 30, 0);
        GhostData drifting;
        drifting.type = 1;
        drifting.position = at(40.0f, 420.0f);
        DataHandler::initBufferData(drifting);
        DataHandler::insert(stage, drifting, column + 40, 0);
        if (i % 4 == 0) {
            GhostData ring;
            ring.type = 22;
            ring.position = at(50.0f, 420.0f);  // its lowest ghost passes at 250
            DataHandler::initBufferData(ring);
            DataHandler::insert(stage, ring, column + 50, 0);
        }
        FireData fire;
        fire.position = at(60.0f, 420.0f);
        fire.count = 2;
        DataHandler::insert(stage, fire, column + 60, 0);
        MissileData missile;
        missile.position = at(70.0f, 470.0f);
        DataHandler::initBufferData(missile);
        DataHandler::insert(stage, missile, column + 70, 0);
        SpringData spring;
        spring.position = at(80.0f, 500.0f);
        DataHandler::insert(stage, spring, column + 80, 0);
    }
    stage.goal.position = Point2D(length + 600.0f, 190.0f);
    return stage;
}

// A run placed and walked through its entry, ready for frames of play.
std::unique_ptr<DataManager> preparedRun(const ObjectsData& stage) {
    std::unique_ptr<DataManager> run =
        DataManager::createWithFile("/nonexistent/plovantis-bench.txt", 1, 0);
    run->setObjectsData(new ObjectsData(stage));
    DataHandler::initObjectsData(*run->getObjectsData(), *run->getNextObjects());
    run->initObjects();
    while (run->getIsInMovie()) {
        run->update(1.0f / 60.0f);
    }
    return run;
}

void BM_FrameOfPlay(benchmark::State& state) {
    setLogQuiet(true);
    SettingsStore::getInstance().setMemoryOnly(true);
    const int segments = static_cast<int>(state.range(0));
    const ObjectsData stage = denseStage(segments);
    const std::unique_ptr<DataManager> start = preparedRun(stage);
    std::unique_ptr<DataManager> run = start->clone();
    const float end = kSegment * static_cast<float>(segments) - 200.0f;
    long frames = 0;
    for (auto _ : state) {
        run->update(1.0f / 60.0f);
        ++frames;
        if (run->getPlayer()->positionX > end || run->getIsInMovie() || !run->getIsTouchEnabled()) {
            state.PauseTiming();
            if (!run->getIsTouchEnabled()) {
                state.SkipWithError("the runner died on the synthetic stage");
                break;
            }
            // Free the finished run before copying the next, so the copy reuses its memory
            // instead of scattering the new window's nodes over the freed stage.
            run.reset();
            run = start->clone();
            state.ResumeTiming();
        }
    }
    state.counters["activeGhosts"] = static_cast<double>(run->getActiveObjects()->ghosts.size());
    state.counters["stageUnits"] = static_cast<double>(kSegment) * segments;
    state.SetItemsProcessed(frames);
}

// 20 000 units (about 110 s of running) and 200 000 units.
BENCHMARK(BM_FrameOfPlay)->Arg(200)->Arg(2000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
