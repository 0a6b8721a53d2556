#pragma once

#include <map>
#include <string>
#include <vector>

#include "Engine/Scene/Renderer.h"

namespace pe {

// A renderer that draws nothing and records what it was asked to draw: for tests of the scene
// layer without a window or GL. Image sizes come from the PNG or JPEG header, text is size/2 × size
// pixels a character (width × height). Output size is settable. Saving writes no file: it is
// recorded and answers the chosen result (failure unless set), so screens that wait for a
// saved picture can be tested both ways.
class NullRenderer : public Renderer {
  public:
    struct Batch {
        BackendTexture* texture;
        BlendMode blend;
        int quads;
        BackendTexture* target;
    };
    struct Save {
        BackendTexture* target;
        std::string path;
        ImageFormat format;
    };

    NullRenderer(int width, int height) : width_(width), height_(height) {}
    ~NullRenderer() override;

    std::optional<TextureInfo> loadTexture(const std::string& path) override;
    std::optional<TextureInfo> rasterizeText(const TextRequest& request) override;
    std::optional<TextureInfo> createThresholdCopy(BackendTexture* source,
                                                   std::uint8_t threshold) override;
    std::optional<TextureInfo> createRenderTarget(int width, int height) override;
    void destroyTexture(BackendTexture* texture) override;
    void getOutputSize(int& width, int& height) const override;
    void setRenderTarget(BackendTexture* target) override { target_ = target; }
    void clear(const Color4B&) override {}
    void drawQuads(BackendTexture* texture, BlendMode blend, const Vertex* vertices,
                   int quadCount) override;
    void present() override { ++presents_; }
    bool readPixel(int, int, Color4B&) override { return false; }
    bool saveTarget(BackendTexture* target, const std::string& path, ImageFormat format) override {
        saves_.push_back(Save{target, path, format});
        return saveResult_;
    }

    const std::vector<Batch>& getBatches() const { return batches_; }
    // Vertices of every quad drawn since the last clearRecord.
    const std::vector<Vertex>& getVertices() const { return vertices_; }
    void clearRecord() {
        batches_.clear();
        vertices_.clear();
    }
    std::size_t getLiveTextureCount() const { return live_.size(); }
    const std::string& nameOf(BackendTexture* texture) const;
    int getPresentCount() const { return presents_; }
    void setSaveResult(bool ok) { saveResult_ = ok; }
    const std::vector<Save>& getSaves() const { return saves_; }
    // Not recording vertices keeps a steady frame free of allocations.
    void setRecording(bool on) { recording_ = on; }

  private:
    BackendTexture* make(int width, int height, const std::string& name);

    int width_;
    int height_;
    BackendTexture* target_ = nullptr;
    std::uintptr_t nextHandle_ = 1;
    std::map<BackendTexture*, std::string> live_;
    std::vector<Batch> batches_;
    std::vector<Vertex> vertices_;
    int presents_ = 0;
    bool recording_ = true;
    bool saveResult_ = false;
    std::vector<Save> saves_;
};

}  // namespace pe
