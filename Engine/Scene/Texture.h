#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Scene/Renderer.h"

namespace pe {

// A texture owned by the engine: destroys its backend texture when the last holder lets go.
// Shared by the texture cache, sprite frames and sprites, so removing a texture from the
// cache never leaves a sprite with a dangling one. Size in pixels, never negative.
class Texture {
  public:
    Texture(Renderer* renderer, const TextureInfo& info, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    BackendTexture* getHandle() const { return info_.handle; }
    int getPixelsWide() const { return info_.width; }
    int getPixelsHigh() const { return info_.height; }
    const std::string& getName() const { return name_; }

    // The alpha-tested stencil copy (see Renderer::createThresholdCopy), made on first use
    // and kept with this texture; the texture itself when the backend cannot make one.
    BackendTexture* getThresholdHandle(std::uint8_t threshold);

    // Backend textures these objects have destroyed since the program started: a handle in a
    // frame drawn before may since have been given to another texture.
    static std::uint64_t getDestroyedCount() { return destroyed_; }

  private:
    Renderer* renderer_;
    TextureInfo info_;
    std::string name_;
    std::uint8_t thresholdValue_ = 0;
    BackendTexture* thresholdHandle_ = nullptr;
    static inline std::uint64_t destroyed_ = 0;
};

}  // namespace pe
