#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Scene/BlendMode.h"
#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/ImageFormat.h"
#include "Engine/Scene/TextAlignment.h"
#include "Engine/Scene/Vertex.h"

namespace pe {

// Opaque texture of a backend; only the backend that made it knows what it points to.
struct BackendTexture;

// A texture as the backend made it: handle and size in pixels.
struct TextureInfo {
    BackendTexture* handle = nullptr;
    int width = 0;
    int height = 0;
};

// The pixels of an image file, decoded by a backend for its own loadDecodedTexture.
class DecodedImage {
  public:
    virtual ~DecodedImage() = default;
};

// What a TrueType label asks the backend to rasterise: white text on transparent, lines
// split at '\n' and aligned within the widest line. sizePixels is the font size in pixels.
struct TextRequest {
    std::string fontPath;
    int sizePixels = 0;
    std::string text;
    TextAlignment alignment = TextAlignment::Left;
};

// The drawing interface the scene layer talks to. All sizes and coordinates are pixels of the
// current target (origin top-left, y down). Single-threaded, but for decodeImage; textures
// must be destroyed through the renderer that made them, before it goes.
class Renderer {
  public:
    virtual ~Renderer() = default;

    // Textures. Each returns nullopt (after a log line naming the file) on failure.
    virtual std::optional<TextureInfo> loadTexture(const std::string& path) = 0;
    // Decodes an image file without touching the GPU, so that a worker thread can do it while
    // frames go on; it reads no state of the renderer and may run on any thread while the
    // renderer lives. nullptr when the file cannot be read or the backend does not decode
    // ahead (then loadDecodedTexture does all the work of loadTexture).
    virtual std::unique_ptr<DecodedImage> decodeImage(const std::string& path) const {
        (void)path;
        return nullptr;
    }
    // The texture of `path` from what decodeImage gave for it (nullptr: decode it now). The
    // picture is the one loadTexture(path) makes, pixel for pixel.
    virtual std::optional<TextureInfo> loadDecodedTexture(std::unique_ptr<DecodedImage> image,
                                                          const std::string& path) {
        (void)image;
        return loadTexture(path);
    }
    virtual std::optional<TextureInfo> rasterizeText(const TextRequest& request) = 0;
    // A white copy whose alpha is 0 up to `threshold` and rises twice as steeply above it:
    // the stencil of an alpha-tested clipping node. The edge sits at the threshold; the
    // short ramp (instead of a hard step) keeps it round when the stencil is magnified.
    virtual std::optional<TextureInfo> createThresholdCopy(BackendTexture* source,
                                                           std::uint8_t threshold) = 0;
    virtual std::optional<TextureInfo> createRenderTarget(int width, int height) = 0;
    virtual void destroyTexture(BackendTexture* texture) = 0;

    // The window's drawable size (the screen target).
    virtual void getOutputSize(int& width, int& height) const = 0;
    // nullptr selects the screen.
    virtual void setRenderTarget(BackendTexture* target) = 0;
    virtual void clear(const Color4B& color) = 0;
    // quadCount quads of 4 vertices each (top-left, bottom-left, top-right, bottom-right
    // order is not required: corners 0-1-2 and 2-1-3 form the two triangles). A null texture
    // draws the vertex colours alone.
    virtual void drawQuads(BackendTexture* texture, BlendMode blend, const Vertex* vertices,
                           int quadCount) = 0;
    // Finishes the frame on the screen.
    virtual void present() = 0;

    // Reads one pixel of the current target; false when it cannot.
    virtual bool readPixel(int x, int y, Color4B& out) = 0;
    // Saves the whole of a target (nullptr: the screen as drawn so far) to a file; JPEG drops
    // the alpha. False (and a log line) on failure.
    virtual bool saveTarget(BackendTexture* target, const std::string& path,
                            ImageFormat format) = 0;
};

}  // namespace pe
