#pragma once
// The game screen's tests: a game screen opened as the select screen opens it, behind its help
// overlay, with the main sheet loaded, sound on and every platform call recorded.

#include <gtest/gtest.h>

#include <string>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "tests/Classes/Native/RecordingNativeBackend.h"
#include "tests/support/GameSceneTest.h"

namespace game::test {

// Whether `node` is a sprite showing the named frame of the loaded sheets.
inline bool showsSpriteFrame(const pe::Node* node, const std::string& frame) {
    const auto* sprite = dynamic_cast<const pe::Sprite*>(node);
    return sprite != nullptr && sprite->getSpriteFrame() != nullptr &&
           sprite->getSpriteFrame() ==
               pe::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
}

class GameScreenTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        PrivateUserDefault::setSound(true);
        loadSheet("main_gameimage.plist");
    }

    // A game screen of `stage` (the Extreme one for mode 1) whose entry has finished.
    GameScene* open(int stage = 1, int mode = 0, int area = 0, bool retry = false) {
        pe::Director::getInstance().replaceScene(
            mode == 1 ? ExtremeGameScene::createScene(mode, stage, retry, area)
                      : GameScene::createScene(mode, stage, retry, area));
        frame();
        pe::Scene* running = pe::Director::getInstance().getRunningScene();
        return running ? running->getChildByTag<GameScene>(2) : nullptr;
    }

    // Dismisses the help overlay and waits for its fade.
    void start() {
        tap(Point2D(160.0f, 240.0f));
        run(0.2f);
    }

    static DataManager& manager(GameScene* screen) { return *screen->getGameLayer()->getManager(); }

    // Runs until the entry walk is over and touches reach the run.
    void untilTouchesAct(GameScene* screen) {
        for (int i = 0; i < 600 && !manager(screen).getIsTouchEnabled(); ++i) {
            frame();
        }
        ASSERT_TRUE(manager(screen).getIsTouchEnabled());
    }

    // Recorded platform calls that begin with `prefix`.
    int calls(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : native_.calls) {
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    RecordingNativeBackend native_;
};

}  // namespace game::test
