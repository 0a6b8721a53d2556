#pragma once

#include <map>
#include <memory>
#include <string>

#include "Engine/Scene/Texture.h"

namespace pe {

// Textures by image file, loaded through the director's renderer on first use. Entries are
// keyed by the file's resolved path, and every lookup resolves the name it is given the same
// way, so a sheet's atlas (loaded by the sheet under its full path) is found and removed by
// its plain file name, e.g. "help_gameimage.png". Removal only drops the cache's share:
// sprites and frames still showing the texture keep it alive.
class TextureCache {
  public:
    static TextureCache& getInstance();

    // The texture of an image file (looked up in the resource search paths); nullptr, after a
    // log line naming the file, when it cannot be read.
    std::shared_ptr<Texture> addImage(const std::string& file);
    // `file` is a plain name (resolved through the search paths) or a path.
    std::shared_ptr<Texture> getTextureForKey(const std::string& file) const;
    void removeTextureForKey(const std::string& file);
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

  private:
    TextureCache() = default;
    // The key of `file`: itself when it is one, else its resolved path (empty: not found).
    std::string keyFor(const std::string& file) const;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace pe
