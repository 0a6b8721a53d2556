#include "Engine/Scene/TextureCache.h"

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
    // The header's size first: a small file may declare a picture of gigabytes, which the
    // decoder would allocate before the texture is refused.
    ImageHeader header;
    std::string problem;
    if (!ImageHeader::read(path, header, problem)) {
        platformLogError("TextureCache: image %s %s", path.c_str(), problem.c_str());
        return nullptr;
    }
    if (!header.fitsTexture()) {
        platformLogError(
            "TextureCache: image %s is %d x %d pixels; an image may be at most %d x "
            "%d",
            path.c_str(), header.width, header.height, ImageHeader::kMaxSide,
            ImageHeader::kMaxSide);
        return nullptr;
    }
    auto info = renderer->loadTexture(path);
    if (!info) {
        platformLogError("TextureCache: cannot read image %s", path.c_str());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(renderer, *info, file);
    textures_[path] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& file) const {
    const auto it = textures_.find(keyFor(file));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& file) {
    textures_.erase(keyFor(file));
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace pe
