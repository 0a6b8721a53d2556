/*
 * Holds the platform pointer and the chosen stretch that the benchmarks share. setPlatform must
 * run before platform or sink is used, and setStretch before a run is played up to the stretch.
 * Frame positions are stored at 60 Hz and rescaled on request.
 */
#include "bench/game/GameBench.h"

#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Scene/Director.h"
#include "bench/common/SinkRenderer.h"
#include "bench/game/ReplayedRun.h"

namespace gamebench {
namespace {

pe::SdlPlatform* g_platform = nullptr;
Stretch g_stretch;

}  // namespace

pe::SdlPlatform& platform() {
    return *g_platform;
}

void setPlatform(pe::SdlPlatform* p) {
    g_platform = p;
}

const std::string& replays() {
    static const std::string folder = PLOVANTIS_SOURCE_REPLAYS;
    return folder;
}

const Stretch& stretch() {
    return g_stretch;
}

void setStretch(const Stretch& s) {
    g_stretch = s;
}

// The first call binds the sink to that moment's renderer; a later setPlatform does not change it.
bench::SinkRenderer& sink() {
    // Never destroyed: textures made through it are destroyed through it, up to the end.
    static auto* s = new bench::SinkRenderer(*g_platform->getRenderer());
    return *s;
}

int stretchStart(double hz) {
    // Adding 0.5 rounds to nearest: start 101 at 120 Hz gives 202.5, cut to 202.
    return static_cast<int>(g_stretch.start * hz / kFrameHz + 0.5);
}

int stretchFrames(double hz) {
    return static_cast<int>(kStretchFrames * hz / kFrameHz + 0.5);
}

bool playUpToTheStretch(ReplayedRun& run, double hz, benchmark::State& state) {
    if (!run.ok()) {
        state.SkipWithError(run.error().c_str());
        return false;
    }
    pe::Director& director = pe::Director::getInstance();
    director.setRenderer(&sink());
    const int start = stretchStart(hz);
    // Ends with start frames played, so the caller's next frame() is the stretch's first.
    while (run.getFrames() < start) {
        run.frame();
    }
    director.setRenderer(g_platform->getRenderer());
    return true;
}

void readOnePixel() {
    pe::Renderer* r = pe::Director::getInstance().getRenderer();
    pe::Color4B c;
    if (r != nullptr) {
        r->readPixel(kWidth / 2, kHeight / 2, c);
    }
    benchmark::DoNotOptimize(c);
}

}  // namespace gamebench
