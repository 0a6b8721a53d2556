/*
 * Draws sprite quads with direct SDL calls in benchmark loops, either from generated placements or
 * from recorded engine frames. Both loops build their index lists before timing starts, so an
 * iteration just submits, reads one pixel back and presents. Recorded drawing goes through one
 * helper shared by the timed loop and the untimed pixel sampling, so both submit the same
 * commands. The atlas writer and the generated quads must agree on four frames side by side, each
 * a quarter of the texture wide.
 */
#include "bench/common/RawGeometryLoop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <random>

#include "Engine/Platform/SDL/SdlRenderer.h"
#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/TextureCache.h"
#include "bench/common/RawReplay.h"
#include "bench/common/RecordingRenderer.h"

namespace bench {

void writeAtlas(const std::string& folder, const std::string& name, const std::string& prefix) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_LockSurface(s);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Rows are stepped by pitch because SDL may pad them beyond 128 * 4 bytes.
            Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const int f = x / 32;
            p[0] = static_cast<Uint8>(60 * f + 40);
            p[1] = static_cast<Uint8>(255 - 50 * f);
            p[2] = static_cast<Uint8>(x * 2);
            // Columns 0 to 2 and rows 0 to 2 and 29 to 31 of each frame are transparent, so a
            // frame holds both opaque and clear texels.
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

std::vector<Placement> placements(int n) {
    std::mt19937 rng(12345);
    // The margin of 8 units is half a 16-unit sprite, which keeps whole sprites inside the 320 ×
    // 480 area.
    std::uniform_real_distribution<float> px(8.0f, 312.0f);
    std::uniform_real_distribution<float> py(8.0f, 472.0f);
    std::vector<Placement> out;
    for (int i = 0; i < n; ++i) {
        // Braces evaluate left to right, so x is drawn from the generator before y and the
        // sequence stays repeatable.
        out.push_back({px(rng), py(rng), i % 4});
    }
    return out;
}

void finishFrame(pe::SdlRenderer& renderer) {
    int width = 0;
    int height = 0;
    renderer.getOutputSize(width, height);
    pe::Color4B c;
    // The read has to come before present(), since SDL leaves the back buffer's contents undefined
    // afterwards.
    renderer.readPixel(width / 2, height / 2, c);
    benchmark::DoNotOptimize(c);
    renderer.present();
}

void runRawGeometryFrames(benchmark::State& state, pe::SdlRenderer& renderer,
                          const std::string& atlasImage) {
    pe::Director::getInstance().reset();
    const int n = static_cast<int>(state.range(0));
    SDL_Renderer* r = renderer.getSdlRenderer();
    auto texture = pe::TextureCache::getInstance().getTextureForKey(atlasImage);
    if (!texture) {
        texture = pe::TextureCache::getInstance().addImage(atlasImage);
    }
    if (!texture) {
        state.SkipWithError("no atlas to draw");
        return;
    }
    SDL_Texture* t = pe::SdlRenderer::toSdl(texture->getHandle());
    // The blend mode is state of the texture and persists, so setting it once outside the loop is
    // enough.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    int width = 0;
    int height = 0;
    // The screen must be the target before its size is asked for, as the scale comes from that
    // size.
    renderer.setRenderTarget(nullptr);
    renderer.getOutputSize(width, height);
    const float scale = static_cast<float>(width) / 320.0f;  // pixels per design unit
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const float half = kSpritePixels / 2.0f;
    for (const Placement& p : placements(n)) {
        const float cx = p.x * scale;
        // Design y points up and pixel y down: on a 640 × 960 output the scale is 2, so y = 100
        // lands at 960 - 200 = 760.
        const float cy = static_cast<float>(height) - p.y * scale;
        const float u0 = static_cast<float>(p.frame) * 0.25f;
        const float u1 = u0 + 0.25f;
        const int base = static_cast<int>(vertices.size());
        const SDL_Color white{255, 255, 255, 255};
        vertices.push_back({{cx - half, cy - half}, white, {u0, 0}});
        vertices.push_back({{cx - half, cy + half}, white, {u0, 1}});
        vertices.push_back({{cx + half, cy - half}, white, {u1, 0}});
        vertices.push_back({{cx + half, cy + half}, white, {u1, 1}});
        // Corners are top-left, bottom-left, top-right, bottom-right; the two triangles share the
        // edge 1-2. The second quad has base 4 and adds 4, 5, 6, 6, 5, 7.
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
        finishFrame(renderer);
    }
    state.counters["quads"] = n;
}

namespace {

// Quad q of a batch is 4q + {0, 1, 2, 2, 1, 3}, as the backend indexes it.
std::vector<int> quadIndices(int quads) {
    std::vector<int> indices;
    for (int q = 0; q < quads; ++q) {
        for (int k : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(4 * q + k);
        }
    }
    return indices;
}

// One recorded frame by hand; adds its quads and batches to the counts.
void drawRecorded(SDL_Renderer* r, const SDL_Vertex* vertices, const RawReplay::Frame& frame,
                  const std::vector<int>& indices, long& quads, long& batches) {
    // Order matters: a target switch holds for the clears and batches that follow it.
    for (const RecordingRenderer::Command& c : frame) {
        switch (c.kind) {
            case RecordingRenderer::Kind::Target:
                SDL_SetRenderTarget(r, c.texture);
                break;
            case RecordingRenderer::Kind::Clear:
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(r);
                break;
            case RecordingRenderer::Kind::Geometry:
                // SDL takes the blend mode from the texture for textured geometry and from the
                // renderer's draw state for untextured geometry.
                if (c.texture != nullptr) {
                    SDL_SetTextureBlendMode(c.texture, c.blend);
                } else {
                    SDL_SetRenderDrawBlendMode(r, c.blend);
                }
                // Moving the vertex pointer lets indices start at 0 in each batch, so one list
                // sized for the largest batch serves them all; 3 quads use 12 vertices and the
                // first 18 indices.
                SDL_RenderGeometry(r, c.texture, vertices + c.firstVertex, c.quadCount * 4,
                                   indices.data(), c.quadCount * 6);
                quads += c.quadCount;
                ++batches;
                break;
        }
    }
}

}  // namespace

std::vector<pe::Color4B> sampleGrid(pe::SdlRenderer& renderer) {
    int width = 0;
    int height = 0;
    renderer.getOutputSize(width, height);
    std::vector<pe::Color4B> out;
    for (int j = 0; j < kGridSide; ++j) {
        for (int i = 0; i < kGridSide; ++i) {
            pe::Color4B c(0, 0, 0, 0);
            // Multiplying before dividing gives cell centres with a single truncation: at width
            // 640 the columns are 40, 120, up to 600.
            renderer.readPixel((2 * i + 1) * width / (2 * kGridSide),
                               (2 * j + 1) * height / (2 * kGridSide), c);
            out.push_back(c);
        }
    }
    return out;
}

std::vector<pe::Color4B> replayAndSample(pe::SdlRenderer& renderer, const RawReplay& recording,
                                         std::size_t frame) {
    long quads = 0;
    long batches = 0;
    // The helper needs the two counters, but their totals are not used here; at() throws when the
    // frame index is out of range.
    drawRecorded(renderer.getSdlRenderer(), recording.vertices().data(),
                 recording.frames().at(frame), quadIndices(recording.maxBatchQuads()), quads,
                 batches);
    std::vector<pe::Color4B> grid = sampleGrid(renderer);
    renderer.present();
    return grid;
}

void runRecordedFrames(benchmark::State& state, pe::SdlRenderer& renderer,
                       const RawReplay& recording) {
    const std::vector<RawReplay::Frame>& frames = recording.frames();
    // Without a frame, the loop would index an empty vector and take a remainder by zero.
    if (frames.empty()) {
        state.SkipWithError("no recorded frames to replay");
        return;
    }
    SDL_Renderer* r = renderer.getSdlRenderer();
    const SDL_Vertex* vertices = recording.vertices().data();
    const std::vector<int> indices = quadIndices(recording.maxBatchQuads());
    long quads = 0;
    long batches = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        drawRecorded(r, vertices, frames[next], indices, quads, batches);
        finishFrame(renderer);
        next = (next + 1) % frames.size();
    }
    // Averages are over iterations, so frames replayed more often weigh more: 4 iterations over 3
    // frames count frame 0 twice.
    const double n = static_cast<double>(state.iterations());
    state.counters["quads"] = static_cast<double>(quads) / n;
    state.counters["batches"] = static_cast<double>(batches) / n;
    state.counters["frames"] = static_cast<double>(frames.size());
    // This total and the next were fixed when the replay was built, not added up in the loop, so
    // they are divided by the number of frames.
    state.counters["clearsLeftOut"] =
        static_cast<double>(recording.clearsLeftOut()) / static_cast<double>(frames.size());
    state.counters["opaqueQuads"] =
        static_cast<double>(recording.opaqueQuads()) / static_cast<double>(frames.size());
}

}  // namespace bench
