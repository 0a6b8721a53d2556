#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Classes/App/AppDelegate.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Classes/Game/Manager/TouchScript.h"
#include "Classes/VideoAd/VideoAdUtil.h"
#include "Engine/Base/SettingsFile.h"
#include "Engine/Scene/Node.h"
#include "tests/Classes/Native/RecordingNativeBackend.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/LogCapture.h"

class DataManager;
class EndingScene;
class GameLayer;
class GameScene;
class SelectScene;
class TitleScene;

namespace game::test {

// The whole game as the platform runs it, headless on the virtual clock: the application object
// launched on the fixture's null renderer and empty data folder, frames of the game's own interval
// (1/120 s), touches injected at design coordinates through the event dispatcher, stored replays
// played as controller key presses on the run's clock, platform calls recorded, the log captured
// and the interstitial rules on the engine clock (as headless play has them). The video provider
// is the desktop one (never a video) unless a test installs the test provider; whatever was
// shared before comes back afterwards.
class GameFlowTest : public GameSceneTest {
  protected:
    static constexpr float kFrame = 1.0f / 120.0f;

    void SetUp() override;
    void TearDown() override;

    // The platform's launch: a fresh director, the application object, its launch sequence and
    // one frame.
    void launch(bool japanese = false);
    AppDelegate& app() { return *app_; }

    // One frame, the touch script's due events dispatched before it.
    void step();
    void frames(float seconds);
    // Steps until `done` holds (checked before each frame); false after `seconds` without it.
    bool waitFor(const std::function<bool()>& done, float seconds);
    // Steps until no fade runs (at most 3 s).
    bool settle() {
        return waitFor([] { return !inTransition(); }, 3.0f);
    }

    // The screens of the running scene (nullptr during a fade or when another screen runs).
    static bool inTransition();
    static int screenTag();
    static TitleScene* title();
    static SelectScene* select();
    static GameScene* game();
    static EndingScene* ending();
    static DataManager* run();

    // Buttons as the player sees them.
    static pe::Node* titleItem(int menuTag, int itemTag);
    static pe::Node* stageButton(int stage);
    static pe::Node* homeButton();
    static pe::Node* endingItem(int itemTag);
    // The picture buttons of the open continue offer: restart or cancel.
    static pe::Node* offerButton(bool restart);
    // The lock popup's unlock or close button.
    static pe::Node* lockButton(bool unlock);
    static Point2D centreOf(const pe::Node* node);
    static void tapNode(const pe::Node* node);
    // A tap at the middle of the screen (the help overlay, the test video).
    static void tapScreen();

    // The stored replay of a stage in a mode.
    static TouchScript replay(int stage, int mode);
    // Plays `script` on the running game screen's run clock from the next frame on (replacing
    // any script before it); `script` may be cut short.
    void playScript(TouchScript script);
    void stopScript();
    // On a game screen waiting behind its help overlay: taps it away, plays the script and
    // steps until the run is over. False when no run starts or it does not end in `seconds`.
    bool playRun(TouchScript script, float seconds = 120.0f);
    // On a game screen behind its help: plays the stage's replay until the runner is out of
    // the first border's exit pipe, then no more presses: it falls somewhere after the border
    // and the ending screen comes. Fails the test (fatally) when any of that does not happen.
    void failPastTheFirstBorder(int stage, int mode);

    // Items as the settings file on disk holds them.
    SettingsFile::Items savedItems() const;
    int savedInt(const std::string& item, int otherwise = 0) const;
    bool savedBool(const std::string& item, bool otherwise = false) const;

    // Recorded platform calls that are exactly `call`.
    int calls(const std::string& call) const;
    // Whether a node, or one of its descendants, is a visible sprite showing the named frame.
    static bool showsFrame(const pe::Node* node, const std::string& frame);
    // The first visible sprite under `node` (itself included) showing the named frame.
    static const pe::Node* findFrame(const pe::Node* node, const std::string& frame);
    // Log lines naming a sprite frame that no loaded sheet has.
    int missingFrames() const;

    LogCapture log_;
    RecordingNativeBackend native_;
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<ScriptedInput> input_;
    // Called after every frame of step() when set.
    std::function<void()> afterStep_;
    VideoAdUtil* sharedBefore_ = nullptr;
};

}  // namespace game::test
