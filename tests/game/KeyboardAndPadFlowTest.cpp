// The whole game without a mouse: keys and a game controller reach the screens through the
// platform's own input path (SDL events into SdlInput, then the engine's dispatcher), from the
// title through a cleared stage 1 and back; the keys of the help overlay and the pause window;
// a controller plugged in and pulled out while the game runs (SDL's virtual joystick).
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/App/AppLaunchOptions.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/Hud/InputLayer.h"
#include "Classes/Scenes/EndingScene.h"
#include "Classes/Scenes/SelectScene.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Platform/SDL/SdlInput.h"
#include "Engine/Scene/Director.h"
#include "tests/game/GameFlowTest.h"

namespace game::test {
namespace {

class InputPathFlow : public GameFlowTest {
  protected:
    void TearDown() override {
        unplug();
        GameFlowTest::TearDown();
    }

    // The game started directly on stage 1 (its help overlay waiting), as `--stage 1` does.
    void launchOnStage1() {
        pe::Director::getInstance().reset();
        app_ = std::make_unique<AppDelegate>(AppLaunchOptions{1, 0});
        app_->setCurrentLanguage(pe::LanguageType::English);
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        step();
        ASSERT_TRUE(waitFor([] { return game() != nullptr; }, 3.0f));
    }

    // A key pressed or released, as SDL reports it to the window.
    void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        e.key.repeat = 0;
        EXPECT_TRUE(input_.handle(e));
    }
    void press(SDL_Keycode code) {
        key(code, true);
        key(code, false);
    }

    // SDL's queue into the input path (what the platform's loop does before each frame).
    void pump() {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            input_.handle(e);
        }
    }

    // A virtual game controller plugged in (SDL reports it like a real one).
    void plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Plovantis test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad_ = SDL_JoystickOpen(index);
        ASSERT_NE(pad_, nullptr) << SDL_GetError();
        padId_ = SDL_JoystickInstanceID(pad_);
        pump();
    }
    void unplug() {
        if (pad_ == nullptr) {
            return;
        }
        SDL_JoystickClose(pad_);
        pad_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == padId_) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
        pump();
    }
    void button(SDL_GameControllerButton b, bool down) {
        ASSERT_NE(pad_, nullptr);
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad_, b, down ? 1 : 0), 0) << SDL_GetError();
        pump();
    }
    void pressButton(SDL_GameControllerButton b) {
        button(b, true);
        button(b, false);
    }

    // Plays stage 1's replay on the running game screen with `hold` (true: down) on its run
    // clock, as ScriptedInput plays a script, until the run is over.
    bool playReplay(const std::function<void(bool)>& hold, float seconds = 120.0f) {
        GameScene* screen = game();
        if (screen == nullptr) {
            ADD_FAILURE() << "no game screen";
            return false;
        }
        const TouchScript script = replay(1, 0);
        const auto& events = script.events();
        std::size_t next = 0;
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !screen->getIsGameOver(); ++i) {
            const GameLayer* layer = screen->getGameLayer();
            if (layer != nullptr && layer->getIsUpdating()) {
                while (next < events.size() &&
                       TouchEvent::isDueAt(events[next].time, layer->getRunClock())) {
                    hold(events[next].down);
                    ++next;
                }
            }
            step();
        }
        return screen->getIsGameOver();
    }

    static bool paused() {
        GameScene* screen = game();
        return screen != nullptr && screen->getChildByTag(GameScene::kPauseLayerTag) != nullptr;
    }
    // The run is started and its clock goes on over the next frame.
    bool running() {
        GameScene* screen = game();
        if (screen == nullptr || !screen->getIsGameStart() || screen->getIsGameOver()) {
            return false;
        }
        const double before = screen->getGameLayer()->getRunClock();
        step();
        return screen->getGameLayer()->getRunClock() > before;
    }

    pe::SdlInput input_{nullptr};
    SDL_Joystick* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
};

// Launch, START with Return, the next stage (1) with Return, the help with Space, the run by
// Space presses at the replay's times, and from the cleared ending Return to the title: never a
// touch.
TEST_F(InputPathFlow, KeyboardAloneFromTheTitleThroughStageOneAndBack) {
    launch();
    ASSERT_TRUE(settle());
    ASSERT_NE(title(), nullptr);
    press(SDLK_RETURN);
    ASSERT_TRUE(waitFor([] { return select() != nullptr; }, 3.0f)) << "START";
    press(SDLK_RETURN);
    ASSERT_TRUE(waitFor([] { return game() != nullptr; }, 3.0f)) << "stage 1, the next to play";
    EXPECT_EQ(game()->getStageId(), 1);
    ASSERT_NE(game()->getChildByTag(GameScene::kHelpLayerTag), nullptr);
    frames(0.5f);
    ASSERT_FALSE(game()->getIsGameStart());
    press(SDLK_SPACE);
    ASSERT_TRUE(waitFor([this] { return running(); }, 1.0f)) << "Space dismisses the help";
    ASSERT_TRUE(playReplay([this](bool down) { key(SDLK_SPACE, down); }));
    EXPECT_TRUE(game()->getIsCleared());
    ASSERT_TRUE(waitFor([] { return ending() != nullptr; }, 5.0f));
    ASSERT_TRUE(settle());
    EXPECT_GE(savedInt("FinishCount_1"), 1);
    press(SDLK_RETURN);
    ASSERT_TRUE(waitFor([] { return title() != nullptr; }, 3.0f)) << "Return: title after a clear";
}

struct KeyCase {
    const char* name;
    SDL_Keycode key;
    bool acts;
};

class HelpKeys : public InputPathFlow, public ::testing::WithParamInterface<KeyCase> {};

// The help overlay goes like a tap on the keys that press or confirm, and only on those.
TEST_P(HelpKeys, DismissTheHelpLikeATap) {
    launchOnStage1();
    frames(0.5f);
    press(GetParam().key);
    frames(0.3f);
    EXPECT_EQ(running(), GetParam().acts);
    EXPECT_EQ(game()->getChildByTag(GameScene::kHelpLayerTag) == nullptr, GetParam().acts);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HelpKeys,
    ::testing::Values(KeyCase{"Space", SDLK_SPACE, true}, KeyCase{"Up", SDLK_UP, true},
                      KeyCase{"W", SDLK_w, true}, KeyCase{"Return", SDLK_RETURN, true},
                      KeyCase{"Left", SDLK_LEFT, false}, KeyCase{"Escape", SDLK_ESCAPE, false}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

class PauseKeys : public InputPathFlow, public ::testing::WithParamInterface<KeyCase> {};

// Esc pauses; on the pause window Esc, P and Return resume (Return presses continue, the
// default), the run goes on and stays unpaused; other keys leave it paused.
TEST_P(PauseKeys, ResumeFromThePauseWindow) {
    launchOnStage1();
    press(SDLK_SPACE);
    ASSERT_TRUE(waitFor([this] { return running(); }, 1.0f));
    frames(0.5f);
    press(SDLK_ESCAPE);
    frames(0.1f);
    ASSERT_TRUE(paused());
    ASSERT_FALSE(running());
    press(GetParam().key);
    frames(0.3f);
    EXPECT_EQ(paused(), !GetParam().acts);
    EXPECT_EQ(running(), GetParam().acts);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PauseKeys,
    ::testing::Values(KeyCase{"Escape", SDLK_ESCAPE, true}, KeyCase{"P", SDLK_p, true},
                      KeyCase{"Return", SDLK_RETURN, true}, KeyCase{"Space", SDLK_SPACE, false}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// Down moves the pause window's focus to its title button, Return presses it.
TEST_F(InputPathFlow, TheFocusMovesToTheTitleButton) {
    launchOnStage1();
    press(SDLK_SPACE);
    ASSERT_TRUE(waitFor([this] { return running(); }, 1.0f));
    press(SDLK_p);
    frames(0.1f);
    ASSERT_TRUE(paused());
    press(SDLK_DOWN);
    press(SDLK_RETURN);
    ASSERT_TRUE(waitFor([] { return title() != nullptr; }, 3.0f));
}

// The title's ghost switch is in the focus order after START: Down and Return turn it on (saved at
// once), the pad's D-pad and A turn it off again; the title stays.
TEST_F(InputPathFlow, TheGhostSwitchByKeysAndPad) {
    launch();
    ASSERT_TRUE(settle());
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(savedItems().count(PrivateUserDefault::getKeyName("GhostOfBest")), 0u)
        << "off until turned on, and not written";
    press(SDLK_DOWN);
    press(SDLK_RETURN);
    frames(0.2f);
    EXPECT_TRUE(savedBool("GhostOfBest"));
    ASSERT_NE(title(), nullptr) << "the switch does not leave the title";
    plugIn();
    pressButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // round to START
    pressButton(SDL_CONTROLLER_BUTTON_DPAD_UP);    // back to the switch
    pressButton(SDL_CONTROLLER_BUTTON_A);
    frames(0.2f);
    EXPECT_FALSE(savedBool("GhostOfBest", true));
    ASSERT_NE(title(), nullptr);
}

// A controller plugged in at the title plays the same path: A for START, the stage and the
// help, A presses in the run, Start to pause and resume, B from the ending to the title.
TEST_F(InputPathFlow, AControllerPlaysTheWholeWay) {
    launch();
    ASSERT_TRUE(settle());
    ASSERT_EQ(input_.getControllerCount(), 0u);
    plugIn();
    ASSERT_EQ(input_.getControllerCount(), 1u) << "the pad is reported and opened";
    pressButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(waitFor([] { return select() != nullptr; }, 3.0f));
    pressButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(waitFor([] { return game() != nullptr; }, 3.0f));
    frames(0.5f);
    pressButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(waitFor([this] { return running(); }, 1.0f)) << "A dismisses the help";
    pressButton(SDL_CONTROLLER_BUTTON_START);
    frames(0.1f);
    ASSERT_TRUE(paused()) << "Start pauses";
    pressButton(SDL_CONTROLLER_BUTTON_START);
    frames(0.2f);
    ASSERT_TRUE(running()) << "Start resumes";
    pressButton(SDL_CONTROLLER_BUTTON_START);
    frames(0.1f);
    ASSERT_TRUE(paused());
    pressButton(SDL_CONTROLLER_BUTTON_B);
    frames(0.2f);
    ASSERT_TRUE(running()) << "B closes the pause window";
    // The rest of the run from where it is: the replay's presses are due as the clock passes
    // them (those already past are pressed at once and do nothing harmful on the ground).
    ASSERT_TRUE(playReplay([this](bool down) { button(SDL_CONTROLLER_BUTTON_A, down); }));
    ASSERT_TRUE(waitFor([] { return ending() != nullptr; }, 5.0f));
    ASSERT_TRUE(settle());
    pressButton(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(waitFor([] { return title() != nullptr; }, 3.0f)) << "B: back to the title";
    unplug();
    EXPECT_EQ(input_.getControllerCount(), 0u) << "the pad is closed when it goes";
}

// Pulled out with A held in a run: the controller is let go (no press stays down for ever);
// plugged in again it works at once. The same when the window loses the focus with A held: the
// release that follows while away never comes, so the focus loss lets go, and the late release
// changes nothing.
TEST_F(InputPathFlow, AControllerPulledOutLetsGoOfItsButtons) {
    launchOnStage1();
    plugIn();
    pressButton(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(waitFor([this] { return running(); }, 1.0f));
    frames(1.0f);
    auto* inputLayer = game()->getChildByTag<InputLayer>(GameScene::kInputLayerTag);
    ASSERT_NE(inputLayer, nullptr);
    button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(inputLayer->getIsKeyHeld());
    unplug();
    EXPECT_EQ(input_.getControllerCount(), 0u);
    EXPECT_FALSE(inputLayer->getIsKeyHeld());
    plugIn();
    EXPECT_EQ(input_.getControllerCount(), 1u);
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(inputLayer->getIsKeyHeld());
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_FALSE(inputLayer->getIsKeyHeld());

    button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_TRUE(inputLayer->getIsKeyHeld());
    input_.cancelAll();  // what the platform does when the window loses the focus
    EXPECT_FALSE(inputLayer->getIsKeyHeld());
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_FALSE(inputLayer->getIsKeyHeld());
    button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_TRUE(inputLayer->getIsKeyHeld()) << "a new press counts again";
}

}  // namespace
}  // namespace game::test
