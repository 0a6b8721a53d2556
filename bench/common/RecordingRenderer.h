#pragma once

#include <SDL.h>

#include <unordered_set>
#include <vector>

#include "Engine/Scene/Renderer.h"

namespace pe {
class SdlRenderer;
}

// A renderer that forwards every call to the real SdlRenderer and, while recording, keeps the
// drawing of each frame (render-target switches, clears, vertex batches with their texture and
// the SDL blend mode the backend chose) as plain SDL data, so that a hand-written loop can
// replay exactly the engine's geometry. A frame ends at present(). Textures that recorded
// batches use are kept alive (their destruction deferred) until clear() or destruction, so
// the recording never points at a freed texture. Coordinates: target pixels, as submitted.
namespace bench {

class RecordingRenderer : public pe::Renderer {
  public:
    enum class Kind { Target, Clear, Geometry };
    // One call of a frame. Geometry: `quadCount` quads from vertex `firstVertex` of
    // vertices() (4 a quad, corners 0-1-2 and 2-1-3). Target: `texture` (nullptr: screen).
    struct Command {
        Kind kind = Kind::Geometry;
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color color{0, 0, 0, 255};
        int firstVertex = 0;
        int quadCount = 0;
    };
    using Frame = std::vector<Command>;

    explicit RecordingRenderer(pe::SdlRenderer& real) : real_(real) {}
    ~RecordingRenderer() override;
    RecordingRenderer(const RecordingRenderer&) = delete;
    RecordingRenderer& operator=(const RecordingRenderer&) = delete;

    // Starts keeping frames (the first one begins now); stop() drops an unfinished frame.
    void start();
    void stop();
    // Forgets the frames and destroys the textures whose destruction was deferred.
    void clear();

    const std::vector<Frame>& frames() const { return frames_; }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    // The most quads of one batch (to size a shared index list).
    int maxBatchQuads() const { return maxBatchQuads_; }

    std::optional<pe::TextureInfo> loadTexture(const std::string& path) override;
    std::optional<pe::TextureInfo> rasterizeText(const pe::TextRequest& request) override;
    std::optional<pe::TextureInfo> createThresholdCopy(pe::BackendTexture* source,
                                                       std::uint8_t threshold) override;
    std::optional<pe::TextureInfo> createRenderTarget(int width, int height) override;
    void destroyTexture(pe::BackendTexture* texture) override;
    void getOutputSize(int& width, int& height) const override;
    void setRenderTarget(pe::BackendTexture* target) override;
    void clear(const pe::Color4B& color) override;
    void drawQuads(pe::BackendTexture* texture, pe::BlendMode blend, const pe::Vertex* vertices,
                   int quadCount) override;
    void present() override;
    bool readPixel(int x, int y, pe::Color4B& out) override;
    bool saveTarget(pe::BackendTexture* target, const std::string& path,
                    pe::ImageFormat format) override;

  private:
    void keep(SDL_Texture* texture);

    pe::SdlRenderer& real_;
    bool recording_ = false;
    std::vector<Frame> frames_;
    std::vector<SDL_Vertex> vertices_;
    int maxBatchQuads_ = 0;
    std::unordered_set<SDL_Texture*> used_;      // textures the frames refer to
    std::vector<pe::BackendTexture*> deferred_;  // destroyed by the engine while used_
    pe::BackendTexture* target_ = nullptr;       // the current target as the engine set it
};

}  // namespace bench
