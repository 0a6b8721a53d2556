#include "Classes/Game/Layers/Objects/ClippedSprite.h"

#include <algorithm>

#include "Engine/Base/Log.h"
#include "Engine/Scene/SpriteFrameCache.h"

std::unique_ptr<ClippedSprite> ClippedSprite::create(const std::string& frameName,
                                                     const Size2D& size) {
    auto sprite = std::make_unique<ClippedSprite>();
    if (!sprite->init(frameName, size)) {
        return nullptr;
    }
    return sprite;
}

bool ClippedSprite::init(const std::string& frameName, const Size2D& size) {
    auto frame = pe::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        return true;  // shown without its picture
    }
    // The image as it lies in the atlas, in design units (the rectangle is the size before
    // rotation, so width and height are the picture's own).
    const Rect2D& rect = frame->getRectInPixels();
    const float scale = frame->getScale() > 0.0f ? frame->getScale() : 1.0f;
    const Size2D image(rect.size.width / scale, rect.size.height / scale);
    const Size2D crop(std::clamp(size.width, 0.0f, image.width),
                      std::clamp(size.height, 0.0f, image.height));
    if (crop.width != size.width || crop.height != size.height) {
        platformLogError(
            "ClippedSprite: a crop of %.2f x %.2f reaches past the frame %s; cut to %.2f x %.2f",
            static_cast<double>(size.width), static_cast<double>(size.height), frameName.c_str(),
            static_cast<double>(crop.width), static_cast<double>(crop.height));
    }
    setSpriteFrame(frame->cropTopLeft(crop));
    return true;
}
