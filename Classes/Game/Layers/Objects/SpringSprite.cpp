/*
 * Shows the rest frame and prepares the expansion in init(), then replays that kept action on
 * request; expand() relies on init() having set the pointer.
 */
#include "Classes/Game/Layers/Objects/SpringSprite.h"

#include "Classes/Common/CommonFunction.h"

std::unique_ptr<SpringSprite> SpringSprite::create() {
    auto sprite = std::make_unique<SpringSprite>();
    if (!sprite->init()) {
        return nullptr;
    }
    return sprite;
}

bool SpringSprite::init() {
    setSpriteFrame(CommonFunction::frameName(kFrameTemplate, kRestFrame));
    expansion =
        keepAction(CommonFunction::createAnimate(kFrameTemplate, 1, kRestFrame, kFrameDelay));
    return true;
}

void SpringSprite::expand() {
    runKeptAction(expansion);
}
