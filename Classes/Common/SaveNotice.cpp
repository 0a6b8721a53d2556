/*
 * Polls the settings store for changes it could not write and puts one timed banner on the running
 * scene. The flag shown carries the state between calls: once set, check returns before it looks
 * at the store, until reset clears it.
 */
#include "Classes/Common/SaveNotice.h"

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Scene.h"

namespace {

bool shown = false;
constexpr int kNoticeZ = 10000;  // above every screen's own children
constexpr float kSeconds = 4.0f;

}  // namespace

bool SaveNotice::check() {
    if (shown) {
        return true;
    }
    SettingsStore& store = SettingsStore::getInstance();
    if (!store.hasUnsavedChanges()) {
        return false;
    }
    pe::Director& director = pe::Director::getInstance();
    pe::Scene* scene = director.getRunningScene();
    // shown is still false here, so a later call tries again.
    if (scene == nullptr) {
        return false;  // shown on the first frame that has a screen
    }
    shown = true;
    platformLogError("progress not saved: %s", store.getLastError().c_str());
    const Size2D size = director.getVisibleSize();
    auto banner = pe::LayerColor::create(pe::Color4B(0, 0, 0, 200), size.width, 34.0f);
    // Centres the 34 high strip vertically: with a visible height of 320 it starts at 160 - 17 =
    // 143.
    banner->setPosition(Point2D(0.0f, size.height / 2.0f - 17.0f));
    const char* text = CommonFunction::isJapanese() ? "進行状況を保存できませんでした"
                                                    : "Your progress could not be saved";
    // Without a label the banner still appears, just empty.
    if (auto label = pe::Label::createWithTTF(text, mainFont, 12.0f)) {
        label->setPosition(Point2D(size.width / 2.0f, 17.0f));
        banner->addChild(std::move(label));
    }
    // The action has to start before the next line, because the move leaves banner empty.
    banner->runAction(pe::sequence(pe::delay(kSeconds), pe::removeSelf()));
    scene->addChild(std::move(banner), kNoticeZ);
    return true;
}

void SaveNotice::reset() {
    shown = false;
}
