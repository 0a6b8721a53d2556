/*
 * Hands out made-up texture handles and keeps a record of submitted quads instead of drawing them.
 * Methods that create a texture go through make, which enters its handle and name in live_;
 * destroyTexture takes the entry out, and the destructor logs how many are left.
 */
#include "Engine/Scene/NullRenderer.h"

#include <fstream>

#include "Engine/Base/Log.h"

namespace pe {
namespace {

// Width and height from a PNG's IHDR chunk; false when the file is not a PNG.
bool pngSize(const std::string& path, int& w, int& h) {
    // A PNG starts with 8 signature bytes, then the IHDR chunk's length and type (4 bytes each),
    // so the width sits at byte 16 and the height at byte 20. A file shorter than 24 bytes fails
    // the read.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return false;
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (header[i] != kSignature[i]) {
            return false;
        }
    }
    // Big-endian: the bytes 00 00 01 40 give 320.
    auto be32 = [&](int at) {
        return (static_cast<int>(header[at]) << 24) | (static_cast<int>(header[at + 1]) << 16) |
               (static_cast<int>(header[at + 2]) << 8) | static_cast<int>(header[at + 3]);
    };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0;
}

}  // namespace

NullRenderer::~NullRenderer() {
    if (!live_.empty()) {
        platformLogError("NullRenderer: %zu textures were not destroyed", live_.size());
    }
}

BackendTexture* NullRenderer::make(int width, int height, const std::string& name) {
    (void)width;
    (void)height;
    // Handles run 16, 32, 48 and so on, so they are not null and a destroyed texture's handle is
    // not handed out again. They serve as map keys and must not be dereferenced.
    auto* handle = reinterpret_cast<BackendTexture*>(nextHandle_++ * 16);
    live_[handle] = name;
    return handle;
}

const std::string& NullRenderer::nameOf(BackendTexture* texture) const {
    // Static because the caller receives a reference, which has to stay valid after the return.
    static const std::string none;
    auto it = live_.find(texture);
    return it == live_.end() ? none : it->second;
}

std::optional<TextureInfo> NullRenderer::loadTexture(const std::string& path) {
    int w = 0;
    int h = 0;
    if (!pngSize(path, w, h)) {
        platformLogError("NullRenderer: cannot read image %s", path.c_str());
        return std::nullopt;
    }
    return TextureInfo{make(w, h, path), w, h};
}

std::optional<TextureInfo> NullRenderer::rasterizeText(const TextRequest& request) {
    if (request.text.empty()) {
        return std::nullopt;
    }
    // Counts bytes: "abcd" at 20 pixels gives 4 * 20 / 2 = 40 wide and 20 high.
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
    // Four vertices follow for each quad, so the batches' quad counts, summed in order, locate a
    // batch's vertices.
    batches_.push_back(Batch{texture, blend, quadCount, target_});
    vertices_.insert(vertices_.end(), vertices, vertices + quadCount * 4);
}

}  // namespace pe
