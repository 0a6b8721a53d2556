#include "Engine/Scene/TextureCache.h"

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"

namespace pe {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

std::shared_ptr<Texture> TextureCache::addImage(const std::string& file) {
    // Fast path: `file` is already a key (a resolved path, as sheets and fonts pass).
    if (auto it = textures_.find(file); it != textures_.end()) {
        return it->second;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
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
    if (auto it = textures_.find(file); it != textures_.end()) {
        return it->second;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    auto it = path.empty() ? textures_.end() : textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& file) {
    if (textures_.erase(file) != 0) {
        return;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (!path.empty()) {
        textures_.erase(path);
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace pe
