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
    if (auto it = textures_.find(file); it != textures_.end()) {
        return it->second;
    }
    Renderer* renderer = Director::getInstance().getRenderer();
    if (renderer == nullptr) {
        platformLogError("TextureCache: no renderer to load %s", file.c_str());
        return nullptr;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        platformLogError("TextureCache: image file not found: %s", file.c_str());
        return nullptr;
    }
    auto info = renderer->loadTexture(path);
    if (!info) {
        platformLogError("TextureCache: cannot read image %s", path.c_str());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(renderer, *info, file);
    textures_[file] = texture;
    return texture;
}

std::shared_ptr<Texture> TextureCache::getTextureForKey(const std::string& file) const {
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& file) {
    textures_.erase(file);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace pe
