/*
 * Builds menu buttons whose images all come from a single sprite frame, so a button needs no extra
 * artwork for its pressed or disabled look. Each image is a sprite of its own, and the sprites and
 * the callback are moved into the menu item. The two overloads differ only in the disabled image.
 */
#include "Classes/Common/PictureButton.h"

#include <utility>

#include "Classes/Common/GameConstants.h"
#include "Engine/Scene/Sprite.h"

namespace {

std::unique_ptr<pe::Sprite> tinted(const std::string& frameName, const Rgb8& tint) {
    auto sprite = pe::Sprite::createWithSpriteFrameName(frameName);
    sprite->setColor(tint);
    return sprite;
}

}  // namespace

std::unique_ptr<pe::MenuItemSprite> PictureButton::create(const std::string& frameName,
                                                          pe::MenuItem::Callback callback) {
    return pe::MenuItemSprite::create(pe::Sprite::createWithSpriteFrameName(frameName),
                                      tinted(frameName, kPressedTint), nullptr,
                                      std::move(callback));
}

std::unique_ptr<pe::MenuItemSprite> PictureButton::create(const std::string& frameName,
                                                          const Rgb8& disabledTint,
                                                          pe::MenuItem::Callback callback) {
    auto disabled = tinted(frameName, disabledTint);
    // Opacity is set while this function still owns the sprite; the move below gives it away.
    disabled->setOpacity(kDisabledOpacity);
    return pe::MenuItemSprite::create(pe::Sprite::createWithSpriteFrameName(frameName),
                                      tinted(frameName, kPressedTint), std::move(disabled),
                                      std::move(callback));
}
