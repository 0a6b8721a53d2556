/*
 * Loads image files into shared textures, with the decode done either on the spot or ahead on a
 * worker. keyFor gives both maps the same kind of key, so addImage finds what prefetchImage
 * started, takes the decoded picture, erases the prefetch and stores the texture. The header check
 * comes before any decode on both paths, and the upload runs on the thread that calls addImage.
 */
#include "Engine/Scene/TextureCache.h"

#include <chrono>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/ImageHeader.h"

namespace pe {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::keyFor(const std::string& file) const {
    // Sheets and fonts pass resolved paths, which are keys already: no search for those.
    if (textures_.count(file) != 0) {
        return file;
    }
    return FileUtils::getInstance().fullPathForFilename(file);
}

bool TextureCache::checkHeader(const std::string& path) {
    // The header's size first: a small file may declare a picture of gigabytes, which the
    // decoder would allocate before the texture is refused.
    ImageHeader header;
    std::string problem;
    if (!ImageHeader::read(path, header, problem)) {
        platformLogError("TextureCache: image %s %s", path.c_str(), problem.c_str());
        return false;
    }
    if (!header.fitsTexture()) {
        platformLogError(
            "TextureCache: image %s is %d x %d pixels; an image may be at most %d x "
            "%d",
            path.c_str(), header.width, header.height, ImageHeader::kMaxSide,
            ImageHeader::kMaxSide);
        return false;
    }
    return true;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& file) {
    const std::string path = keyFor(file);
    if (path.empty()) {
        platformLogError("TextureCache: image file not found: %s", file.c_str());
        return nullptr;
    }
    if (auto it = textures_.find(path); it != textures_.end()) {
        return it->second;
    }
    Renderer* renderer = Director::getInstance().getRenderer();
    if (renderer == nullptr) {
        platformLogError("TextureCache: no renderer to load %s", file.c_str());
        return nullptr;
    }
    if (!checkHeader(path)) {
        return nullptr;
    }
    std::unique_ptr<DecodedImage> decoded;
    if (auto it = prefetched_.find(path); it != prefetched_.end()) {
        // An invalid future marks a request without a worker; decoded then stays null, just as for
        // an image that was never prefetched.
        if (it->second.valid()) {
            decoded = it->second.get();  // waits for the worker when it is not done
        }
        // Erased even if the upload below fails: get has used up the future, so another try starts
        // afresh.
        prefetched_.erase(it);
    }
    auto info = renderer->loadDecodedTexture(std::move(decoded), path);
    if (!info) {
        platformLogError("TextureCache: cannot read image %s", path.c_str());
        return nullptr;
    }
    // The texture is named as this caller wrote the file, while its key is the resolved path.
    auto texture = std::make_shared<Texture>(renderer, *info, file);
    textures_[path] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& file) const {
    // A file that is not found gives an empty key, which addImage never stores, so the answer is
    // nullptr.
    const auto it = textures_.find(keyFor(file));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& file) {
    textures_.erase(keyFor(file));
}

bool TextureCache::prefetchImage(const std::string& file) {
    const std::string path = keyFor(file);
    if (path.empty()) {
        platformLogError("TextureCache: image file not found: %s", file.c_str());
        return false;
    }
    // One worker per key: assigning over a running future would block until its worker ended.
    if (textures_.count(path) != 0 || prefetched_.count(path) != 0) {
        return true;
    }
    Renderer* renderer = Director::getInstance().getRenderer();
    if (renderer == nullptr) {
        platformLogError("TextureCache: no renderer to load %s", file.c_str());
        return false;
    }
    if (!checkHeader(path)) {
        return false;
    }
#if defined(__EMSCRIPTEN__)
    prefetched_[path];  // no threads: addImage decodes it
#else
    // The renderer outlives the cache's entries: the engine's teardown empties the cache
    // (waiting for every worker) before the renderer goes.
    const Renderer* decoder = renderer;
    // The lambda copies the pointer and the path because it outlives this call. Without
    // std::launch::async the decode could be deferred until get, and isPrefetchDecoded would never
    // see it ready.
    prefetched_[path] =
        std::async(std::launch::async, [decoder, path] { return decoder->decodeImage(path); });
#endif
    return true;
}

bool TextureCache::isPrefetched(const std::string& file) const {
    return prefetched_.count(keyFor(file)) != 0;
}

bool TextureCache::isPrefetchDecoded(const std::string& file) const {
    const auto it = prefetched_.find(keyFor(file));
    if (it == prefetched_.end()) {
        return false;
    }
    // valid is asked first, since waiting on an invalid future is undefined. The zero wait only
    // reads the state.
    return !it->second.valid() ||
           it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void TextureCache::cancelPrefetch(const std::string& file) {
    // A future from std::async blocks in its destructor until the worker is done, which is where
    // the wait happens.
    prefetched_.erase(keyFor(file));
}

void TextureCache::removeAllTextures() {
    prefetched_.clear();
    // A texture nobody else holds destroys its backend handles here, so the renderer must still
    // exist.
    textures_.clear();
}

}  // namespace pe
