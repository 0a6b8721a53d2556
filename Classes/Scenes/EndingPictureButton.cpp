/*
 * Makes two separate sprites from one frame name, one for each state of the button, because the
 * tint must colour the pressed picture without touching the normal one.
 */
#include "Classes/Scenes/EndingPictureButton.h"

#include "Classes/Common/GameConstants.h"
#include "Engine/Scene/Sprite.h"

std::unique_ptr<pe::MenuItemSprite> EndingPictureButton::create(const std::string& frameName,
                                                                pe::MenuItem::Callback callback) {
    auto normal = pe::Sprite::createWithSpriteFrameName(frameName);
    auto pressed = pe::Sprite::createWithSpriteFrameName(frameName);
    pressed->setColor(kPressedTint);
    return pe::MenuItemSprite::create(std::move(normal), std::move(pressed), nullptr,
                                      std::move(callback));
}
