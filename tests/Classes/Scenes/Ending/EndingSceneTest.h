#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Scenes/EndingScene.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/SettingsFile.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TransitionFade.h"
#include "tests/Classes/Native/RecordingNativeBackend.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunningScreen.h"
#include "tests/support/ScriptedVideoAdUtil.h"

namespace game::test {

// Button centres of the ending screen in design units (each button is placed by the middle of
// its bottom edge; the centre is half its height above that).
inline const Point2D kShareAt{130, 135 + 23};
inline const Point2D kRankingAt{190, 135 + 23};
inline const Point2D kRetryAt{160, 132 + 16};
inline const Point2D kTitleAt{160, 97 + 16};
// The continue offer's buttons: frame 270 x 300 centred on the 320 x 480 screen.
inline const Point2D kOfferCancelAt{160, 90 + 10 + 17};
inline const Point2D kOfferRestartAt{160, 90 + 10 + 34 + 10 + 23};

// The ending screen's tests: the fixture's running scene with the two sheets the launch loads,
// the platform calls recorded, the log captured and a scripted video provider (no video unless
// the test says).
class EndingSceneTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("main_gameimage.plist");
        loadSheet("splash_gameimage.plist");
        video_.available = false;
        native_.canAdRect = true;
        ResultManager::getInstance()->loadData(0);
        RewardManager::getInstance()->initData(1, 0);
    }

    // Replaces the running scene through the game screen's 0.4 s fade and waits for its end.
    // Replaces the running scene through the game screen's 0.4 s fade and steps frames until
    // the fade has ended (the new screen's entry has just finished).
    void enter(std::unique_ptr<pe::Scene> scene) {
        ASSERT_NE(scene, nullptr);
        pe::Director& director = pe::Director::getInstance();
        director.replaceScene(pe::TransitionFade::create(0.4f, std::move(scene)));
        frame();
        for (int n = 0; n < 100 && director.isInTransition(); ++n) {
            frame();
        }
        ASSERT_FALSE(director.isInTransition());
    }
    void enterEnding(int mode, int stage, int percentage, bool cleared, int status) {
        enter(EndingScene::createScene(mode, stage, percentage, cleared, status));
    }

    // A failed run that qualifies for the continue offer, with a video available.
    void makeRewardReady(int area = 2) {
        PrivateUserDefault::setInitialReward(true);
        RewardManager* reward = RewardManager::getInstance();
        reward->initData(3, 0);
        reward->setTrials(1);
        reward->setArea(area);
        reward->setIsBestRecord(true);
        reward->setHasCleared(false);
        video_.available = true;
    }

    // The screen tagged `tag` in the running scene (nullptr during a fade or when absent).
    template <class T = pe::Node>
    static T* screen(int tag) {
        return runningScreen<T>(tag);
    }
    static EndingScene* ending() { return screen<EndingScene>(3); }

    // The items as they are in the settings file on disk.
    SettingsFile::Items savedItems() const {
        const auto text = FileUtils::readWholeFile(dataFolder() + "/" + SettingsFile::kFileName);
        if (!text) {
            return {};
        }
        return SettingsFile::parse(*text).items;
    }
    bool savedBool(const std::string& item, bool otherwise = false) const {
        const auto items = savedItems();
        const auto it = items.find(PrivateUserDefault::getKeyName(item));
        return it == items.end() ? otherwise : std::get<bool>(it->second);
    }

    // How many recorded platform calls are exactly `call`, or begin with it when it ends in '('.
    int calls(const std::string& call) const {
        int n = 0;
        for (const std::string& c : native_.calls) {
            const bool prefix = !call.empty() && call.back() == '(';
            n += (prefix ? c.rfind(call, 0) == 0 : c == call) ? 1 : 0;
        }
        return n;
    }

    // Whether a node is a sprite showing the named frame.
    static bool showsFrame(const pe::Node* node, const std::string& frame) {
        const auto* sprite = dynamic_cast<const pe::Sprite*>(node);
        return sprite != nullptr && sprite->getSpriteFrame() != nullptr &&
               sprite->getSpriteFrame() ==
                   pe::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    }

    LogCapture log_;
    RecordingNativeBackend native_;
    ScriptedVideoAdUtil video_;
};

}  // namespace game::test
