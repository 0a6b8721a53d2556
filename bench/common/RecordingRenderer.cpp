/*
 * Target switches, clears and batches run on the real renderer first and are then appended to the
 * last entry of frames_, the frame still open. start() opens a frame, present() closes it by
 * opening another, and stop() drops the open one. Vertices of all batches share one array that
 * commands index by offset. Textures named in commands enter used_, which destroyTexture() checks
 * to decide whether to defer.
 */
#include "bench/common/RecordingRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Engine/Platform/SDL/SdlRenderer.h"

namespace bench {

// SDL_Vertex and the engine's vertex are the same 20 bytes: position, RGBA colour, uv.
static_assert(sizeof(SDL_Vertex) == sizeof(pe::Vertex));
// drawQuads() copies vertices with one memcpy, so equal size is not enough: colour and uv must
// also sit at the same offsets.
static_assert(offsetof(SDL_Vertex, color) == offsetof(pe::Vertex, color));
static_assert(offsetof(SDL_Vertex, tex_coord) == offsetof(pe::Vertex, u));

RecordingRenderer::~RecordingRenderer() {
    // Deferred textures are destroyed through real_, so the real renderer must outlive this
    // object.
    clear();
}

void RecordingRenderer::start() {
    recording_ = true;
    frames_.emplace_back();
}

void RecordingRenderer::stop() {
    // After start() and 240 presents there are 241 entries, and dropping the open one leaves 240.
    // A second stop() removes nothing because recording_ is already false.
    if (recording_ && !frames_.empty()) {
        frames_.pop_back();
    }
    recording_ = false;
}

void RecordingRenderer::clear() {
    // Must be off before setRenderTarget() below, which would otherwise append to frames_.back()
    // of an empty vector.
    recording_ = false;
    frames_.clear();
    vertices_.clear();
    maxBatchQuads_ = 0;
    used_.clear();
    for (pe::BackendTexture* t : deferred_) {
        // A deferred texture can still be the bound target, so it is unbound before it is
        // destroyed.
        if (t == target_) {
            setRenderTarget(nullptr);
        }
        real_.destroyTexture(t);
    }
    deferred_.clear();
}

void RecordingRenderer::keep(SDL_Texture* texture) {
    if (texture != nullptr) {
        used_.insert(texture);
    }
}

std::optional<pe::TextureInfo> RecordingRenderer::loadTexture(const std::string& path) {
    return real_.loadTexture(path);
}

std::optional<pe::TextureInfo> RecordingRenderer::rasterizeText(const pe::TextRequest& request) {
    return real_.rasterizeText(request);
}

std::optional<pe::TextureInfo> RecordingRenderer::createThresholdCopy(pe::BackendTexture* source,
                                                                      std::uint8_t threshold) {
    return real_.createThresholdCopy(source, threshold);
}

std::optional<pe::TextureInfo> RecordingRenderer::createRenderTarget(int width, int height) {
    return real_.createRenderTarget(width, height);
}

void RecordingRenderer::destroyTexture(pe::BackendTexture* texture) {
    // used_ outlives stop(), so destruction is still deferred while finished frames await replay.
    if (texture != nullptr && used_.count(pe::SdlRenderer::toSdl(texture)) != 0) {
        // A repeated request must not add a second entry, or clear() would destroy the texture
        // twice.
        if (std::find(deferred_.begin(), deferred_.end(), texture) == deferred_.end()) {
            deferred_.push_back(texture);
        }
        return;
    }
    if (texture != nullptr && texture == target_) {
        target_ = nullptr;
    }
    real_.destroyTexture(texture);
}

void RecordingRenderer::getOutputSize(int& width, int& height) const {
    real_.getOutputSize(width, height);
}

void RecordingRenderer::setRenderTarget(pe::BackendTexture* target) {
    // Tracked even when not recording, since clear() needs it to spot a bound target.
    target_ = target;
    real_.setRenderTarget(target);
    if (recording_) {
        Command c;
        c.kind = Kind::Target;
        c.texture = pe::SdlRenderer::toSdl(target);
        keep(c.texture);
        frames_.back().push_back(c);
    }
}

void RecordingRenderer::clear(const pe::Color4B& color) {
    real_.clear(color);
    if (recording_) {
        Command c;
        c.kind = Kind::Clear;
        c.color = SDL_Color{color.r, color.g, color.b, color.a};
        frames_.back().push_back(c);
    }
}

void RecordingRenderer::drawQuads(pe::BackendTexture* texture, pe::BlendMode blend,
                                  const pe::Vertex* vertices, int quadCount) {
    real_.drawQuads(texture, blend, vertices, quadCount);
    if (!recording_ || quadCount <= 0) {
        return;
    }
    Command c;
    c.kind = Kind::Geometry;
    c.texture = pe::SdlRenderer::toSdl(texture);
    // The mode the backend has just set for this batch, whatever table it keeps.
    if (c.texture != nullptr) {
        SDL_GetTextureBlendMode(c.texture, &c.blend);
    } else {
        // SDL blends untextured geometry with the renderer's draw blend mode, so that is the one
        // to store.
        SDL_GetRenderDrawBlendMode(real_.getSdlRenderer(), &c.blend);
    }
    // An offset stays valid when the vector reallocates, unlike a pointer. After batches of 10 and
    // 5 quads, the next one starts at vertex 60.
    c.firstVertex = static_cast<int>(vertices_.size());
    c.quadCount = quadCount;
    const std::size_t n = static_cast<std::size_t>(quadCount) * 4;
    vertices_.resize(vertices_.size() + n);
    std::memcpy(&vertices_[static_cast<std::size_t>(c.firstVertex)], vertices,
                n * sizeof(SDL_Vertex));
    maxBatchQuads_ = std::max(maxBatchQuads_, quadCount);
    keep(c.texture);
    frames_.back().push_back(c);
}

void RecordingRenderer::present() {
    real_.present();
    if (recording_) {
        frames_.emplace_back();
    }
}

bool RecordingRenderer::readPixel(int x, int y, pe::Color4B& out) {
    return real_.readPixel(x, y, out);
}

bool RecordingRenderer::saveTarget(pe::BackendTexture* target, const std::string& path,
                                   pe::ImageFormat format) {
    return real_.saveTarget(target, path, format);
}

}  // namespace bench
