/*
 * Puts a timed text banner on the running scene. It picks one of two texts by language, makes a
 * strip as wide as the visible area, and gives it an action that waits and then removes it, so no
 * caller has to keep a pointer. If the label cannot be created, the strip still appears, without
 * text.
 */
#include "Classes/Common/PlayerNotice.h"

#include <utility>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Scene.h"

namespace {

constexpr int kNoticeZ = 10000;  // above every screen's own children
constexpr float kHeight = 34.0f;

}  // namespace

bool PlayerNotice::show(const char* english, const char* japanese) {
    pe::Director& director = pe::Director::getInstance();
    pe::Scene* scene = director.getRunningScene();
    if (scene == nullptr) {
        return false;
    }
    const Size2D size = director.getVisibleSize();
    auto banner = pe::LayerColor::create(pe::Color4B(0, 0, 0, 200), size.width, kHeight);
    // Half the strip's height is taken off to centre it: on a screen 320 high the strip runs from
    // 143 to 177.
    banner->setPosition(Point2D(0.0f, size.height / 2.0f - kHeight / 2.0f));
    const char* text = CommonFunction::isJapanese() ? japanese : english;
    if (auto label = pe::Label::createWithTTF(text, mainFont, 12.0f)) {
        label->setPosition(Point2D(size.width / 2.0f, kHeight / 2.0f));
        banner->addChild(std::move(label));
    }
    banner->runAction(pe::sequence(pe::delay(kSeconds), pe::removeSelf()));
    scene->addChild(std::move(banner), kNoticeZ);
    return true;
}
