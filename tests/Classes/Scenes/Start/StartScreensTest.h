#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Classes/Native/AdInterstitialUtil.h"
#include "Classes/VideoAd/VideoAdDelegate.h"
#include "Classes/VideoAd/VideoAdUtil.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/SettingsFile.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/TransitionFade.h"
#include "tests/Classes/Native/RecordingNativeBackend.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunningScreen.h"
#include "tests/support/ScriptedVideoAdUtil.h"

namespace game::test {

// Screens of the start of the game on the fixture's running scene: the two shared sheets the
// launch loads, platform calls recorded, the log captured, a scripted video provider (no
// video unless the test says) and an interstitial clock that jumps 1000 s at every reading (on
// across tests), so the timing rules always allow a request and only the screens decide whether one
// is made.
class StartScreensTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("main_gameimage.plist");
        loadSheet("splash_gameimage.plist");
        AdInterstitialUtil::setClock([] { return clock_ += 1000; });
    }
    void TearDown() override {
        AdInterstitialUtil::setClock({});
        GameSceneTest::TearDown();
    }

    // Stage 1 of both modes unlocked, as after the first launch.
    static void firstLaunchProgress() {
        PrivateUserDefault::setStageUnlocked(0, 1, true);
        PrivateUserDefault::setStageUnlocked(1, 1, true);
    }
    // Stages 1..count of `mode` cleared once and the next one unlocked.
    static void clearStages(int mode, int count) {
        for (int stage = 1; stage <= count; ++stage) {
            PrivateUserDefault::setStageUnlocked(mode, stage, true);
            PrivateUserDefault::setFinishCount(mode * 10 + stage, 1);
        }
        if (count < 8) {
            PrivateUserDefault::setStageUnlocked(mode, count + 1, true);
        } else {
            PrivateUserDefault::setAllFinishDone(mode, true);
        }
    }

    // Replaces the running scene without a fade (the screen's entry finishes at once).
    void show(std::unique_ptr<pe::Scene> scene) {
        ASSERT_NE(scene, nullptr);
        pe::Director::getInstance().replaceScene(std::move(scene));
        frame();
    }
    // Steps frames until no fade runs (at most 3 s).
    void finishFade() {
        pe::Director& director = pe::Director::getInstance();
        for (int n = 0; n < 180 && director.isInTransition(); ++n) {
            frame();
        }
        ASSERT_FALSE(director.isInTransition());
    }

    // The screen object tagged `tag` in the running scene (nullptr during a fade or if absent).
    template <class T = pe::Node>
    static T* screen(int tag) {
        return runningScreen<T>(tag);
    }
    // The tag of the one screen object of the running scene (-1 during a fade or if none).
    static int screenTag() { return runningScreenTag(); }

    static void tapNode(const pe::Node* node) { tap(centreOf(node)); }

    // How many recorded platform calls are exactly `call`.
    int calls(const std::string& call) const {
        int n = 0;
        for (const std::string& c : native_.calls) {
            n += c == call ? 1 : 0;
        }
        return n;
    }

    // Items as the settings file on disk holds them.
    SettingsFile::Items savedItems() const {
        const auto text = FileUtils::readWholeFile(dataFolder() + "/" + SettingsFile::kFileName);
        return text ? SettingsFile::parse(*text).items : SettingsFile::Items{};
    }
    template <class T>
    T saved(const std::string& itemName, T otherwise) const {
        const auto items = savedItems();
        const auto it = items.find(PrivateUserDefault::getKeyName(itemName));
        if (it == items.end() || !std::holds_alternative<T>(it->second)) {
            return otherwise;
        }
        return std::get<T>(it->second);
    }
    std::size_t savedCount() const { return savedItems().size(); }

    LogCapture log_;
    RecordingNativeBackend native_;
    ScriptedVideoAdUtil video_;
    // Runs on across the tests of a process: the interstitial rules are one per process.
    static inline std::int64_t clock_ = 0;
};

}  // namespace game::test
