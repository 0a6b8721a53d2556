#include "Classes/Game/Layers/Objects/FlyEffectSprite.h"

#include <string>

#include "Engine/Scene/Actions.h"

namespace {
// Built once: an afterimage is made every step of a flight (90 a second), and names this long
// would otherwise be a new heap string each time.
const std::string kRisingFrame = "main_char_fly_1.png";
const std::string kFallingFrame = "main_char_fly_2.png";
}  // namespace

std::unique_ptr<FlyEffectSprite> FlyEffectSprite::create(bool rising) {
    auto sprite = std::make_unique<FlyEffectSprite>();
    if (!sprite->init(rising)) {
        return nullptr;
    }
    return sprite;
}

bool FlyEffectSprite::init(bool rising) {
    setSpriteFrame(rising ? kRisingFrame : kFallingFrame);
    setOpacity(kStartOpacity);
    runAction(pe::sequence(pe::delay(kHold), pe::fadeTo(kFade, 0), pe::removeSelf()));
    return true;
}
