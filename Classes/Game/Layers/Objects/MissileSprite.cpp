/*
 * Builds a sprite that starts its endless animation in init() and afterwards takes its x from the
 * record.
 */
#include "Classes/Game/Layers/Objects/MissileSprite.h"

#include "Classes/Common/CommonFunction.h"
#include "Engine/Scene/Actions.h"

std::unique_ptr<MissileSprite> MissileSprite::create() {
    auto sprite = std::make_unique<MissileSprite>();
    if (!sprite->init()) {
        return nullptr;
    }
    return sprite;
}

bool MissileSprite::init() {
    setSpriteFrame(CommonFunction::frameName(kFrameTemplate, 1));
    runAction(pe::repeatForever(CommonFunction::createAnimate(kFrameTemplate, 1, 2, kFrameDelay)));
    return true;
}

// Only x is written; y stays as the caller placed it.
void MissileSprite::move(const MissileData& missile) {
    setPositionX(missile.currentX);
}
