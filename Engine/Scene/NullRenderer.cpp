/*
 * Stands in for a drawing backend by handing out made-up texture handles and remembering a name
 * for each one until it is destroyed. Loading, text, threshold copies and render targets all
 * obtain their handle from make, and the live_ map it fills answers nameOf and the leftover report
 * in the destructor. Draw calls are stored as batches plus their vertices while recording is on.
 */
#include "Engine/Scene/NullRenderer.h"

#include "Engine/Base/Log.h"
#include "Engine/Scene/ImageHeader.h"

namespace pe {

NullRenderer::~NullRenderer() {
    if (!live_.empty()) {
        platformLogError("NullRenderer: %zu textures were not destroyed", live_.size());
    }
}

// The counter starts at 1 and is multiplied by 16, so handles run 16, 32, 48: none is null and
// none is reused after a destroy. They are map keys, not pointers to real objects.
BackendTexture* NullRenderer::make(int width, int height, const std::string& name) {
    (void)width;
    (void)height;
    auto* handle = reinterpret_cast<BackendTexture*>(nextHandle_++ * 16);
    live_[handle] = name;
    return handle;
}

const std::string& NullRenderer::nameOf(BackendTexture* texture) const {
    // Static, so the reference returned for an unknown or destroyed handle stays valid after the
    // call.
    static const std::string none;
    auto it = live_.find(texture);
    return it == live_.end() ? none : it->second;
}

std::optional<TextureInfo> NullRenderer::loadTexture(const std::string& path) {
    // No pixels: the size from the header is all a texture of this renderer has.
    ImageHeader header;
    std::string problem;
    if (!ImageHeader::read(path, header, problem)) {
        platformLogError("NullRenderer: cannot read image %s: it %s", path.c_str(),
                         problem.c_str());
        return std::nullopt;
    }
    return TextureInfo{make(header.width, header.height, path), header.width, header.height};
}

std::optional<TextureInfo> NullRenderer::rasterizeText(const TextRequest& request) {
    if (request.text.empty()) {
        return std::nullopt;
    }
    // size() counts bytes, so a character of several UTF-8 bytes widens the result. Three bytes at
    // 20 pixels give 3 * 20 / 2 = 30 wide and 20 high.
    const int w = static_cast<int>(request.text.size()) * request.sizePixels / 2;
    return TextureInfo{make(w, request.sizePixels, "text:" + request.text), w, request.sizePixels};
}

std::optional<TextureInfo> NullRenderer::createThresholdCopy(BackendTexture* source, std::uint8_t) {
    return TextureInfo{make(1, 1, "threshold:" + nameOf(source)), 1, 1};
}

std::optional<TextureInfo> NullRenderer::createRenderTarget(int width, int height) {
    return TextureInfo{make(width, height, "target"), width, height};
}

void NullRenderer::destroyTexture(BackendTexture* texture) {
    live_.erase(texture);
}

void NullRenderer::getOutputSize(int& width, int& height) const {
    width = width_;
    height = height_;
}

void NullRenderer::drawQuads(BackendTexture* texture, BlendMode blend, const Vertex* vertices,
                             int quadCount) {
    if (!recording_) {
        return;
    }
    batches_.push_back(Batch{texture, blend, quadCount, target_});
    vertices_.insert(vertices_.end(), vertices, vertices + quadCount * 4);
}

}  // namespace pe
