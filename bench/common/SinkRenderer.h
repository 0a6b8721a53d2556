#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Scene/Renderer.h"

// A renderer that makes and destroys textures through a real one and submits nothing: target
// switches, clears, batches and presents are dropped (the batches counted, and kept while
// recording), reads answer nothing. In front of the real renderer it measures the engine's
// own per-frame work with the rasteriser's fill taken out. Textures made through it belong to
// the real renderer and are destroyed through it, so a sink must outlive them (one for the
// program's life).
namespace bench {

class SinkRenderer : public pe::Renderer {
  public:
    // One submitted batch: `quadCount` quads from vertex `firstVertex` of vertices().
    struct Batch {
        pe::BackendTexture* texture = nullptr;
        pe::BlendMode blend = pe::BlendMode::Alpha;
        int firstVertex = 0;
        int quadCount = 0;
    };
    using Frame = std::vector<Batch>;

    explicit SinkRenderer(pe::Renderer& real) : real_(real) {}

    // Recording: the batches of every frame from now on (a frame ends at present()); stop()
    // drops the unfinished one.
    void startRecording();
    void stopRecording();
    void clearRecording();
    const std::vector<Frame>& frames() const { return frames_; }
    const std::vector<pe::Vertex>& vertices() const { return vertices_; }

    // Batches and quads submitted since made; pixels the clears and quads would have filled
    // (see pe::fillPixels).
    std::uint64_t getBatches() const { return batches_; }
    std::uint64_t getQuads() const { return quads_; }
    double getFilledPixels() const { return filled_; }

    std::optional<pe::TextureInfo> loadTexture(const std::string& path) override;
    std::optional<pe::TextureInfo> rasterizeText(const pe::TextRequest& request) override;
    std::optional<pe::TextureInfo> createThresholdCopy(pe::BackendTexture* source,
                                                       std::uint8_t threshold) override;
    std::optional<pe::TextureInfo> createRenderTarget(int width, int height) override;
    void destroyTexture(pe::BackendTexture* texture) override;
    void getOutputSize(int& width, int& height) const override;
    void setRenderTarget(pe::BackendTexture* target) override { target_ = target; }
    void clear(const pe::Color4B&) override;
    void drawQuads(pe::BackendTexture* texture, pe::BlendMode blend, const pe::Vertex* vertices,
                   int quadCount) override;
    void present() override;
    bool readPixel(int, int, pe::Color4B&) override { return false; }
    bool saveTarget(pe::BackendTexture*, const std::string&, pe::ImageFormat) override {
        return false;
    }

  private:
    pe::Renderer& real_;
    bool recording_ = false;
    std::vector<Frame> frames_;
    std::vector<pe::Vertex> vertices_;
    std::uint64_t batches_ = 0;
    std::uint64_t quads_ = 0;
    double filled_ = 0.0;
    pe::BackendTexture* target_ = nullptr;
};

}  // namespace bench
