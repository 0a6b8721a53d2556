/*
 * Pairs the button's active flag with its tint: activate() and deactivate() each set both, so the
 * colour shows the state.
 */
#include "Classes/Game/Layers/Hud/ControllerSprite.h"

#include "Classes/Common/GameConstants.h"

std::unique_ptr<ControllerSprite> ControllerSprite::create(const std::string& frameName) {
    std::unique_ptr<ControllerSprite> sprite(new ControllerSprite());
    if (!sprite->init(frameName)) {
        return nullptr;
    }
    return sprite;
}

bool ControllerSprite::init(const std::string& frameName) {
    setSpriteFrame(frameName);
    isActive = true;
    return true;
}

void ControllerSprite::activate() {
    // Goes through the virtual setter, so a subclass override sees the change.
    setIsActive(true);
    setColor(Rgb8{255, 255, 255});
}

void ControllerSprite::deactivate() {
    setIsActive(false);
    setColor(kPressedTint);
}
