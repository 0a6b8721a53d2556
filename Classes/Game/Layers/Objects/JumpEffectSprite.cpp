/*
 * Builds a one-shot sprite whose action sequence, started in init(), ends by removing it, so the
 * caller keeps no pointer for later removal.
 */
#include "Classes/Game/Layers/Objects/JumpEffectSprite.h"

#include "Engine/Scene/Actions.h"

std::unique_ptr<JumpEffectSprite> JumpEffectSprite::create() {
    auto sprite = std::make_unique<JumpEffectSprite>();
    if (!sprite->init()) {
        return nullptr;
    }
    return sprite;
}

bool JumpEffectSprite::init() {
    setSpriteFrame("main_effect_jump.png");
    runAction(pe::sequence(pe::delay(kHold), pe::fadeOut(kFade), pe::removeSelf()));
    return true;
}
