#pragma once

#include <future>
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
//
// An image may be prefetched: decoded on a worker thread (desktop and phone builds; the web
// build has no threads and only remembers the request) while frames go on, so that addImage
// later only uploads it. addImage of a prefetched image waits for its decode; the picture is
// the same pixel for pixel either way.
class TextureCache {
  public:
    static TextureCache& getInstance();

    // The texture of an image file (looked up in the resource search paths); nullptr, after a
    // log line naming the file, when it cannot be read.
    std::shared_ptr<Texture> addImage(const std::string& file);
    // `file` is a plain name (resolved through the search paths) or a path.
    std::shared_ptr<Texture> getTextureForKey(const std::string& file) const;
    void removeTextureForKey(const std::string& file);

    // Starts decoding `file` (resolved as for addImage) unless it is loaded or on its way;
    // false, after a log line, when the file is not found or is too large to be a texture.
    bool prefetchImage(const std::string& file);
    // True while a prefetched image waits for its addImage.
    bool isPrefetched(const std::string& file) const;
    // True when the prefetched image is decoded (addImage would not wait), or the build has
    // no threads (then addImage decodes it); false when it is not prefetched.
    bool isPrefetchDecoded(const std::string& file) const;
    // Drops a prefetched image that will not be used (waits for its worker).
    void cancelPrefetch(const std::string& file);
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

  private:
    TextureCache() = default;
    // The key of `file`: itself when it is one, else its resolved path (empty: not found).
    std::string keyFor(const std::string& file) const;
    // False, after a log line, when the image at `path` cannot be a texture by its header.
    static bool checkHeader(const std::string& path);
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    // Prefetched images by key, decoding or decoded; an invalid future: decoded when added.
    std::map<std::string, std::future<std::unique_ptr<DecodedImage>>> prefetched_;
};

}  // namespace pe
