#include "Classes/Game/Layers/Objects/FlyEffectSprite.h"

#include "Engine/Scene/Actions.h"

std::unique_ptr<FlyEffectSprite> FlyEffectSprite::create(bool rising) {
    auto sprite = std::make_unique<FlyEffectSprite>();
    if (!sprite->init(rising)) {
        return nullptr;
    }
    return sprite;
}

bool FlyEffectSprite::init(bool rising) {
    setSpriteFrame(rising ? "main_char_fly_1.png" : "main_char_fly_2.png");
    setOpacity(kStartOpacity);
    runAction(pe::sequence(pe::delay(kHold), pe::fadeTo(kFade, 0), pe::removeSelf()));
    return true;
}
