/*
 * Texture calls and size queries pass straight to the wrapped renderer, while clears and quads
 * only add to running totals. While recording, each non-empty batch also joins the open frame, and
 * its vertices go into one array shared by all frames. present closes that frame by opening the
 * next.
 */
#include "bench/common/SinkRenderer.h"

#include "Engine/Scene/FillArea.h"

namespace bench {

void SinkRenderer::startRecording() {
    recording_ = true;
    frames_.emplace_back();
}

void SinkRenderer::stopRecording() {
    // Without the recording_ test, a second stop would remove a finished frame.
    if (recording_ && !frames_.empty()) {
        frames_.pop_back();
    }
    recording_ = false;
}

void SinkRenderer::clearRecording() {
    recording_ = false;
    frames_.clear();
    vertices_.clear();
}

std::optional<pe::TextureInfo> SinkRenderer::loadTexture(const std::string& path) {
    return real_.loadTexture(path);
}

std::optional<pe::TextureInfo> SinkRenderer::rasterizeText(const pe::TextRequest& request) {
    return real_.rasterizeText(request);
}

std::optional<pe::TextureInfo> SinkRenderer::createThresholdCopy(pe::BackendTexture* source,
                                                                 std::uint8_t threshold) {
    return real_.createThresholdCopy(source, threshold);
}

std::optional<pe::TextureInfo> SinkRenderer::createRenderTarget(int width, int height) {
    return real_.createRenderTarget(width, height);
}

void SinkRenderer::destroyTexture(pe::BackendTexture* texture) {
    real_.destroyTexture(texture);
}

void SinkRenderer::getOutputSize(int& width, int& height) const {
    real_.getOutputSize(width, height);
}

void SinkRenderer::clear(const pe::Color4B&) {
    int w = 0;
    int h = 0;
    getOutputSize(w, h);
    filled_ += static_cast<double>(w) * static_cast<double>(h);
}

void SinkRenderer::drawQuads(pe::BackendTexture* texture, pe::BlendMode blend,
                             const pe::Vertex* vertices, int quadCount) {
    int w = 0;
    int h = 0;
    getOutputSize(w, h);
    filled_ += pe::fillPixels(vertices, quadCount, w, h);
    ++batches_;
    quads_ += static_cast<std::uint64_t>(quadCount);
    // An empty batch still counts in batches_ but is not recorded.
    if (!recording_ || quadCount <= 0) {
        return;
    }
    Batch b;
    b.texture = texture;
    b.blend = blend;
    // An index stays valid when vertices_ reallocates; after a first batch of 3 quads the next
    // starts at 12.
    b.firstVertex = static_cast<int>(vertices_.size());
    b.quadCount = quadCount;
    vertices_.insert(vertices_.end(), vertices, vertices + static_cast<std::size_t>(quadCount) * 4);
    // A frame is open here: startRecording and present add one, and clearRecording ends recording
    // before emptying the list.
    frames_.back().push_back(b);
}

void SinkRenderer::present() {
    if (recording_) {
        frames_.emplace_back();
    }
}

}  // namespace bench
