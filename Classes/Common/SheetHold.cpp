/*
 * Ties a sheet's cache entries to an object's lifetime; the load result kept at construction
 * decides whether the destructor touches the caches.
 */
#include "Classes/Common/SheetHold.h"

#include <utility>

#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TextureCache.h"

// loaded_ reads the member plistFile_, since the parameter is already moved from, so plistFile_
// must stay declared before loaded_.
SheetHold::SheetHold(std::string plistFile, std::string textureFile, Release release)
    : plistFile_(std::move(plistFile)),
      textureFile_(std::move(textureFile)),
      release_(release),
      loaded_(pe::SpriteFrameCache::getInstance().addSpriteFramesWithFile(plistFile_)) {}

SheetHold::~SheetHold() {
    if (release_ == Release::kWhenLoaded && !loaded_) {
        return;
    }
    pe::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(plistFile_);
    pe::TextureCache::getInstance().removeTextureForKey(textureFile_);
}
