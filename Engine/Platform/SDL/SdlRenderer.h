#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Scene/Renderer.h"

namespace pe {

// The renderer backend on SDL's GL renderers (opengles2, else opengl): batches become
// SDL_RenderGeometryRaw calls over the engine's vertices with no copy; clipping passes use
// render-target textures and custom blend modes; TrueType text through SDL_ttf.
class SdlRenderer : public Renderer {
  public:
    // Makes an SDL renderer for the window on the first GL driver that works; nullptr (and
    // a log line) when none does.
    static std::unique_ptr<SdlRenderer> create(SDL_Window* window, bool vsync);
    // Off screen nothing shows the frames, and the GL driver (Mesa's software rasteriser)
    // keeps queueing their drawing, in memory, until something waits for it: finish every
    // frame at present (a one-pixel read back) so a long headless run stays in constant memory.
    void setFinishEachFrame(bool on) { finishEachFrame_ = on; }
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    // The image file a texture was loaded from (nullptr for text, copies and targets).
    const std::string* getSourceFile(BackendTexture* texture) const;
    // Bytes of every texture alive now (4 a pixel: images, text, copies, render targets).
    std::uint64_t getResidentTextureBytes() const { return residentBytes_; }
    // Pixels filled since made: each clear the whole target, each quad its bounds on it.
    double getFilledPixels() const { return filledPixels_; }
    const char* getDriverName() const;

    std::optional<TextureInfo> loadTexture(const std::string& path) override;
    std::unique_ptr<DecodedImage> decodeImage(const std::string& path) const override;
    std::optional<TextureInfo> loadDecodedTexture(std::unique_ptr<DecodedImage> image,
                                                  const std::string& path) override;
    std::optional<TextureInfo> rasterizeText(const TextRequest& request) override;
    std::optional<TextureInfo> createThresholdCopy(BackendTexture* source,
                                                   std::uint8_t threshold) override;
    std::optional<TextureInfo> createRenderTarget(int width, int height) override;
    void destroyTexture(BackendTexture* texture) override;
    void getOutputSize(int& width, int& height) const override;
    void setRenderTarget(BackendTexture* target) override;
    void clear(const Color4B& color) override;
    void drawQuads(BackendTexture* texture, BlendMode blend, const Vertex* vertices,
                   int quadCount) override;
    void present() override;
    bool readPixel(int x, int y, Color4B& out) override;
    bool saveTarget(BackendTexture* target, const std::string& path, ImageFormat format) override;

    static SDL_Texture* toSdl(BackendTexture* t) { return reinterpret_cast<SDL_Texture*>(t); }
    static BackendTexture* fromSdl(SDL_Texture* t) { return reinterpret_cast<BackendTexture*>(t); }

  private:
    bool finishEachFrame_ = false;
    std::optional<TextureInfo> makeTexture(SDL_Surface* surface);
    void countTexture(SDL_Texture* texture, int width, int height);
    TTF_Font* font(const std::string& path, int size);

    SDL_Renderer* renderer_;
    SDL_BlendMode blendModes_[5];
    std::vector<int> indices_;
    std::unordered_map<SDL_Texture*, std::string> sourceFiles_;
    std::unordered_map<SDL_Texture*, std::uint64_t> textureBytes_;
    std::uint64_t residentBytes_ = 0;
    double filledPixels_ = 0.0;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    BackendTexture* target_ = nullptr;
};

}  // namespace pe
