// Engine frame cost against a raw SDL_RenderGeometry loop of the same quads, on the headless
// GL renderer (SDL_VIDEODRIVER=offscreen is set when absent). Every frame ends with a read of
// one pixel so the GPU work is in the time. Run:
//   engine-bench --benchmark_filter='BM_(Engine|RawGeometry)Frame/'
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineStats.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TextureCache.h"

namespace {

pe::SdlPlatform* g_platform = nullptr;
constexpr int kWidth = 640;
constexpr int kHeight = 960;
constexpr int kSpritePixels = 32;  // frames are 32 × 32 pixels, 16 design units

// Writes an atlas of four 32 × 32 frames "<prefix>0..3.png" (different colours).
void writeAtlas(const std::string& folder, const std::string& name, const std::string& prefix) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_LockSurface(s);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 128; ++x) {
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const int f = x / 32;
            p[0] = static_cast<Uint8>(60 * f + 40);
            p[1] = static_cast<Uint8>(255 - 50 * f);
            p[2] = static_cast<Uint8>(x * 2);
            p[3] = (x % 32 > 2 && y > 2 && y < 29) ? 255 : 0;
        }
    }
    SDL_UnlockSurface(s);
    IMG_SavePNG(s, (folder + "/" + name + ".png").c_str());
    SDL_FreeSurface(s);
    std::ofstream plist(folder + "/" + name + ".plist");
    plist << "<sheet version=\"1\" texture=\"" << name
          << ".png\" width=\"128\" height=\"32\" scale=\"2\">";
    for (int f = 0; f < 4; ++f) {
        plist << "<frame name=\"" << prefix << f << ".png\" x=\"" << f * 32
              << "\" y=\"0\" w=\"32\" h=\"32\" "
              << "rotated=\"0\" sourceW=\"32\" sourceH=\"32\" offsetX=\"0\" offsetY=\"0\"/>";
    }
    plist << "</sheet>";
}

struct Placement {
    float x, y;  // design units
    int frame;
};

std::vector<Placement> placements(int n) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> px(8.0f, 312.0f);
    std::uniform_real_distribution<float> py(8.0f, 472.0f);
    std::vector<Placement> out;
    for (int i = 0; i < n; ++i) {
        out.push_back({px(rng), py(rng), i % 4});
    }
    return out;
}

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
    pe::Color4B c;
    g_platform->getRenderer()->readPixel(kWidth / 2, kHeight / 2, c);
    benchmark::DoNotOptimize(c);
    g_platform->getRenderer()->present();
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
    pe::Director::getInstance().reset();
    const int n = static_cast<int>(state.range(0));
    SDL_Renderer* r = g_platform->getRenderer()->getSdlRenderer();
    auto texture = pe::TextureCache::getInstance().getTextureForKey("benchA.png");
    if (!texture) {
        texture = pe::TextureCache::getInstance().addImage("benchA.png");
    }
    SDL_Texture* t = pe::SdlRenderer::toSdl(texture->getHandle());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const float half = kSpritePixels / 2.0f;
    for (const Placement& p : placements(n)) {
        const float cx = p.x * 2.0f;
        const float cy = static_cast<float>(kHeight) - p.y * 2.0f;
        const float u0 = static_cast<float>(p.frame) * 0.25f;
        const float u1 = u0 + 0.25f;
        const int base = static_cast<int>(vertices.size());
        const SDL_Color white{255, 255, 255, 255};
        vertices.push_back({{cx - half, cy - half}, white, {u0, 0}});
        vertices.push_back({{cx - half, cy + half}, white, {u0, 1}});
        vertices.push_back({{cx + half, cy - half}, white, {u1, 0}});
        vertices.push_back({{cx + half, cy + half}, white, {u1, 1}});
        for (int k : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(base + k);
        }
    }
    for (auto _ : state) {
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, t, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        finishFrame();
    }
}
BENCHMARK(BM_RawGeometryFrame)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setLogQuiet(true);
    const std::string folder = (std::filesystem::temp_directory_path() /
                                ("plovantis-engine-bench-" + std::to_string(::getpid())))
                                   .string();
    std::filesystem::create_directories(folder);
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
    g_platform = &platform;
    pe::Director::getInstance().setDesignResolutionSize(320, 480);
    writeAtlas(folder, "benchA", "a");
    writeAtlas(folder, "benchB", "b");
    FileUtils::getInstance().addSearchPath(folder);
    pe::SpriteFrameCache::getInstance().addSpriteFramesWithFile("benchA.plist");
    pe::SpriteFrameCache::getInstance().addSpriteFramesWithFile("benchB.plist");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_platform = nullptr;
    std::filesystem::remove_all(folder);
    return 0;
}
