// Every screen follows the window: built in a 480 x 720 window, it is resized to 400 x 900,
// to 1200 x 300, to a 1920 x 1080 fullscreen and back, and after each change it must look
// exactly as the same screen built fresh at that size (one set of layout rules), keep on the
// screen what was on it, keep its solid backgrounds and dimmings over the whole screen, show
// no overlap it did not show before, and answer a touch on each of its buttons, found from
// the window pixel where the button is drawn, through the real event dispatcher.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/Hud/ControllerSprite.h"
#include "Classes/Game/Layers/Overlays/PauseLayer.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Native/AdInterstitialUtil.h"
#include "Classes/Scenes/EndingScene.h"
#include "Classes/Scenes/ExtremeSelectScene.h"
#include "Classes/Scenes/LoadingLayer.h"
#include "Classes/Scenes/LockLayer.h"
#include "Classes/Scenes/RewardLayer.h"
#include "Classes/Scenes/SelectScene.h"
#include "Classes/Scenes/SplashLayer.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Base/TemporaryFolder.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItem.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/TransitionFade.h"
#include "tests/Classes/Native/RecordingNativeBackend.h"
#include "tests/Classes/Scenes/Live/LayoutSnapshot.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunningScreen.h"
#include "tests/support/ScriptedVideoAdUtil.h"

namespace game::test {
namespace {

// In window pixels, not in the design units of the boxes.
struct WindowSize {
    int width;
    int height;
};

// Also the last entry of kChanges; the pixel check at the end of the test relies on that.
constexpr WindowSize kBuiltAt{480, 720};
// Taller, a landscape strip, a landscape desktop in fullscreen, and back.
const std::vector<WindowSize> kChanges = {{400, 900}, {1200, 300}, {1920, 1080}, {480, 720}};

std::string sizeName(const WindowSize& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Named ahead because a ScreenCase takes the fixture in its bringUp, while the fixture has
// ScreenCase as its parameter type.
class LiveLayoutTest;

// Something the player touches: where it is drawn and whether a touch there reached it.
struct Target {
    std::string name;
    // A lookup rather than a stored pointer: a resize may build nodes again, and a kept pointer
    // would then point at a deleted one.
    std::function<const pe::Node*()> node;
    // Called with the touch down held; true when the touch reached the target.
    std::function<bool()> reached;
};

// One screen in one state: how to bring it up, and its touch targets.
struct ScreenCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool japanese;
    // Run at the end of each buildAt(), so several times in one test. It has to set up whatever it
    // needs itself, as saved progress starts fresh each time.
    std::function<void(LiveLayoutTest&)> bringUp;
    // Asked once per test; the lookups inside the targets then find the current nodes.
    std::function<std::vector<Target>()> targets;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

// The running scene's screen object tagged `tag`.
template <class T>
T* screenAt(int tag) {
    return runningScreen<T>(tag);
}

// Passes a null menu on as null, so a lookup through a chain of nodes can end in nullptr and
// touchReaches() can report the target as missing.
const pe::MenuItem* menuItem(const pe::Node* menu, int tag) {
    return menu != nullptr ? menu->getChildByTag<pe::MenuItem>(tag) : nullptr;
}
// For menus whose button is found by place instead of by tag. Gives nullptr for a missing or empty
// menu and for a first child that is no menu item.
const pe::MenuItem* firstItem(const pe::Node* menu) {
    return menu != nullptr && !menu->getChildren().empty()
               ? dynamic_cast<const pe::MenuItem*>(menu->getChildren().front().get())
               : nullptr;
}

// A button of a menu: reached when the touch selected it (the touch is then cancelled, so
// nothing is activated).
Target button(std::string name, std::function<const pe::Node*()> find) {
    Target t;
    t.name = std::move(name);
    t.node = find;
    // Looks the item up again after the touch went down, so it asks the node that is in the scene
    // at that moment.
    t.reached = [find] {
        const auto* item = dynamic_cast<const pe::MenuItem*>(find());
        return item != nullptr && item->isSelected();
    };
    return t;
}

// The using lines below make the inherited helpers public, because the bring-up functions outside
// the class step frames and tap through a reference to the fixture.
class LiveLayoutTest : public GameSceneTest, public ::testing::WithParamInterface<ScreenCase> {
  public:
    using GameSceneTest::frame;
    using GameSceneTest::run;
    using GameSceneTest::tap;
    ScriptedVideoAdUtil& video() { return video_; }
    RecordingNativeBackend& native() { return native_; }

    // Replaces the running scene (through a fade when `fade` > 0) and steps until it is up.
    void show(std::unique_ptr<pe::Scene> scene, float fade = 0.0f) {
        // A fatal assertion leaves just this function; the caller and the test go on. The test
        // therefore checks later that something was brought up.
        ASSERT_NE(scene, nullptr);
        pe::Director& director = pe::Director::getInstance();
        director.replaceScene(fade > 0.0f ? pe::TransitionFade::create(fade, std::move(scene))
                                          : std::move(scene));
        // The first step comes before the loop asks for a transition, so a replaced scene has had
        // a frame even without a fade.
        frame();
        // The bound keeps a transition that does not end from hanging the test. Waiting it out
        // matters because snapshots and lookups read the running scene, which has to be the screen
        // and not the fade.
        for (int n = 0; n < 200 && director.isInTransition(); ++n) {
            frame();
        }
    }
    static void tapNode(const pe::Node* node) {
        ASSERT_NE(node, nullptr);
        tap(centreOf(node));
    }

  protected:
    // Leaves the base set-up to buildAt(), which runs it after the window size and the random seed
    // are in place.
    void SetUp() override { buildAt(kBuiltAt); }
    void TearDown() override {
        // Takes away the fixed clock that buildAt() installed, so it does not reach other tests.
        AdInterstitialUtil::setClock({});
        GameSceneTest::TearDown();
    }

    // A fresh engine with a window of `size`, fresh saved progress, the same random numbers,
    // and the screen of the case brought up on it.
    void buildAt(const WindowSize& size) {
        // The first call has nothing to take down; a later one ends the previous engine first.
        // This is the base class's TearDown, so the fixture's own members stay as they are.
        if (built_) {
            GameSceneTest::TearDown();
        }
        built_ = true;
        // Size and seed come before SetUp, so the engine starts at this size and each build draws
        // the same numbers from its start.
        setFrameSize(size.width, size.height);
        random_.seed(12345);
        GameSceneTest::SetUp();
        // A new folder for each build, so stages cleared for one do not show up in the next. The
        // old folders stay until the fixture goes.
        folders_.push_back(std::make_unique<TemporaryFolder>());
        FileUtils::getInstance().setWritablePath(folders_.back()->str());
        SettingsStore::getInstance().setDataFolder(folders_.back()->str());
        loadSheet("main_gameimage.plist");
        loadSheet("splash_gameimage.plist");
        // A clock that stands still: each build sees the same time, however long the test runs.
        AdInterstitialUtil::setClock([] { return 1000; });
        // video_ outlives a build, and some cases switch it on, so it is reset here.
        video_.available = false;
        setJapanese(GetParam().japanese);
        // Stage 1 is open in both modes before the case runs; bringUp comes last and can add to
        // this.
        PrivateUserDefault::setStageUnlocked(0, 1, true);
        PrivateUserDefault::setStageUnlocked(1, 1, true);
        GetParam().bringUp(*this);
    }

    static Size2D visible() { return pe::Director::getInstance().getVisibleSize(); }
    static LayoutSnapshot snapshot() {
        return snapshotOf(*pe::Director::getInstance().getRunningScene());
    }

    // The window pixel at which a target is drawn (the centre of its box).
    static Point2D pixelOf(const pe::Node* node) {
        // From the centre in design units to the window pixel. touchReaches() goes the other way,
        // so the two conversions have to agree for a touch to hit.
        const Point2D centre = centreOf(node);
        return pe::Director::getInstance().getViewTransform().apply(centre);
    }

    // Touches the window pixel where the target is drawn, through the dispatcher, as the
    // platform turns a click into a touch; true when the target took it.
    static bool touchReaches(const Target& target) {
        const pe::Node* node = target.node();
        // A missing node is a failure of its own, with the target's name, and `reached` is not
        // asked.
        if (node == nullptr) {
            ADD_FAILURE() << target.name << " is missing";
            return false;
        }
        const Point2D pixel = pixelOf(node);
        // Window pixels have y down; the view transform gives target pixels with y down too.
        const Point2D at = pe::Director::getInstance().convertToDesign(pixel.x, pixel.y);
        touchDown(at);
        // Has to be asked between touch down and cancel, while the button is still held.
        const bool reached = target.reached();
        // Cancelled: the menus activate nothing; the run hears the touch end.
        pe::Touch t;
        // The three places are equal, so the touch has not moved when it ends.
        t.location = t.previousLocation = t.startLocation = at;
        pe::Director::getInstance().getEventDispatcher().dispatchTouches(pe::TouchPhase::Cancelled,
                                                                         {t});
        return reached;
    }

    LiveLayoutTest() = default;
    // Set by the first buildAt(); from then on there is an engine to take down before the next
    // one.
    bool built_ = false;
    // One per build: the layout test makes 1 in SetUp, 4 for the fresh sizes and 1 more, so 6 in
    // all.
    std::vector<std::unique_ptr<TemporaryFolder>> folders_;
    LogCapture log_;
    RecordingNativeBackend native_;
    ScriptedVideoAdUtil video_;
};

// ------------------------------------------------------------------ the screens

void clearStages(int mode, int count) {
    // Finished stages are opened as well, as they would be after a real run through them.
    for (int stage = 1; stage <= count; ++stage) {
        PrivateUserDefault::setStageUnlocked(mode, stage, true);
        // Mode and stage share one number: stage 3 is 3 in mode 0 and 13 in mode 1.
        PrivateUserDefault::setFinishCount(mode * 10 + stage, 1);
    }
    // With fewer than eight cleared, the stage after them is open too: a count of 2 opens 1 to 3.
    // The eighth has no next stage and marks the mode as finished instead.
    if (count < 8) {
        PrivateUserDefault::setStageUnlocked(mode, count + 1, true);
    } else {
        PrivateUserDefault::setAllFinishDone(mode, true);
    }
}

// This getter and the next three look the screen up at each call, because show() and buildAt()
// replace the scene.
TitleScene* title() {
    return screenAt<TitleScene>(kSceneTagTitle);
}
SelectScene* select() {
    return screenAt<SelectScene>(kSceneTagSelect);
}
GameScene* game() {
    return screenAt<GameScene>(kSceneTagGame);
}
EndingScene* ending() {
    return screenAt<EndingScene>(kSceneTagEnding);
}

std::vector<Target> titleTargets() {
    auto system = [](int tag) {
        // Captures the tag by value: the lookup is kept in the target and used long after this
        // function has returned.
        return [tag]() -> const pe::Node* {
            return title() ? menuItem(title()->getChildByTag(TitleScene::kSystemMenuTag), tag)
                           : nullptr;
        };
    };
    std::vector<Target> t = {
        button("start",
               [] {
                   return title() ? menuItem(title()->getChildByTag(TitleScene::kMainMenuTag),
                                             TitleScene::kStartItemTag)
                                  : nullptr;
               }),
        button("sound", system(TitleScene::kSoundItemTag)),
        button("share", system(TitleScene::kShareItemTag)),
        button("ranking", system(TitleScene::kRankingItemTag))};
    return t;
}

std::vector<Target> extremeTitleTargets() {
    std::vector<Target> t = titleTargets();
    // The extreme button goes with a title brought up after the eight stages of mode 0 are
    // cleared; the plain title case does not list it.
    t.push_back(button("extreme", [] {
        return title() ? menuItem(title()->getChildByTag(TitleScene::kMainMenuTag),
                                  TitleScene::kHardItemTag)
                       : nullptr;
    }));
    return t;
}

std::vector<Target> selectTargets(int openStages) {
    std::vector<Target> t = {button("home", [] {
        return select() ? menuItem(select()->getHomeMenu(), SelectScene::kHomeItemTag) : nullptr;
    })};
    // An item's tag is its stage number. The count says how many stage buttons are to take a
    // touch, not how many stages are unlocked: the Select case clears two, which opens three, and
    // asks for five.
    for (int stage = 1; stage <= openStages; ++stage) {
        t.push_back(button("stage " + std::to_string(stage), [stage] {
            return select() ? menuItem(select()->getStageMenu(), stage) : nullptr;
        }));
    }
    return t;
}

// Goes from the select screen to the popup, its frame and its menu, and gives nullptr as soon as
// one of them is not there.
const pe::Node* lockMenu() {
    const pe::Node* lock = select() ? select()->getChildByTag(SelectScene::kLockTag) : nullptr;
    const pe::Node* frame = lock ? lock->getChildByTag(LockLayer::kFrameTag) : nullptr;
    return frame ? frame->getChildByTag(LockLayer::kMenuTag) : nullptr;
}

GameScene* openGame(LiveLayoutTest& t, bool extreme = false) {
    // The extreme run is mode 1 and the plain one mode 0, both on stage 1.
    t.show(extreme ? ExtremeGameScene::createScene(1, 1, false, 0)
                   : GameScene::createScene(0, 1, false, 0));
    return game();
}

// The help overlay dismissed and the entry walk over: touches reach the run.
void startRun(LiveLayoutTest& t) {
    // This tap is the one that dismisses the help; the run does not take touches yet.
    t.tap(Point2D(160.0f, 240.0f));
    t.run(0.2f);
    // Waits for the run's own flag instead of a fixed time, and gives up after 600 frames so that
    // a walk that does not end cannot hang the test.
    for (int i = 0; i < 600 && !game()->getGameLayer()->getManager()->getIsTouchEnabled(); ++i) {
        t.frame();
    }
}

Target pauseButton() {
    return button("pause", [] { return game() ? firstItem(game()->getPauseMenu()) : nullptr; });
}

// The controller: a touch inside its circle gives it the pressed look.
Target controller() {
    Target c;
    c.name = "controller";
    c.node = []() -> const pe::Node* {
        return game() ? game()->getGameLayer()->getChildByTag(GameLayer::kControllerTag) : nullptr;
    };
    c.reached = [] {
        // No check of game() is needed here, since touchReaches() has already found the node
        // through it.
        const auto* sprite =
            game()->getGameLayer()->getChildByTag<ControllerSprite>(GameLayer::kControllerTag);
        // The flag reads the other way round: the controller counts as pressed while getIsActive()
        // is false.
        return sprite != nullptr && !sprite->getIsActive();
    };
    return c;
}

std::vector<Target> pauseTargets() {
    auto item = [](int tag) {
        return [tag]() -> const pe::Node* {
            // The pause layer hangs on the game scene, with its menu inside the frame. Before the
            // pause the lookup gives nullptr.
            const pe::Node* pause =
                game() ? game()->getChildByTag(GameScene::kPauseLayerTag) : nullptr;
            const pe::Node* frame = pause ? pause->getChildByTag(PauseLayer::kFrameTag) : nullptr;
            return menuItem(frame ? frame->getChildByTag(PauseLayer::kMenuTag) : nullptr, tag);
        };
    };
    return {button("resume", item(PauseLayer::kRestartButtonTag)),
            button("title", item(PauseLayer::kTitleButtonTag))};
}

std::vector<Target> endingTargets(std::vector<std::pair<std::string, int>> items) {
    std::vector<Target> t;
    for (const auto& [name, tag] : items) {
        // The tag is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        t.push_back(button(name, [tag = tag] {
            return ending() ? menuItem(ending()->getChildByTag(EndingScene::kMenuTag), tag)
                            : nullptr;
        }));
    }
    return t;
}

// Restart and cancel sit in a menu of their own each, so the tag here names the menu and the
// caller takes its first item.
const pe::Node* rewardMenu(int tag) {
    const pe::Node* reward = ending() ? ending()->getChildByTag(EndingScene::kRewardTag) : nullptr;
    const pe::Node* frame = reward ? reward->getChildByTag(RewardLayer::kFrameTag) : nullptr;
    return frame ? frame->getChildByTag(tag) : nullptr;
}

// The prompt's menu hangs directly on the prompt, not on its frame as in the lock, pause and
// reward popups.
const pe::Node* splashItem(int tag) {
    const pe::Node* splash = ending() ? ending()->getChildByTag(EndingScene::kSplashTag) : nullptr;
    return menuItem(splash ? splash->getChildByTag(SplashLayer::kMenuTag) : nullptr, tag);
}

// Static, so the table is built once and the returned reference stays good.
const std::vector<ScreenCase>& screenCases() {
    static const std::vector<ScreenCase> cases = {
        {"Title", false,
         [](LiveLayoutTest& t) {
             t.show(TitleScene::scene());
             // Each build steps the same time, so whatever still moves stands at the same point in
             // the fresh and in the resized screen.
             t.run(1.0f);
         },
         titleTargets},
        {"TitleJapaneseWithExtreme", true,
         [](LiveLayoutTest& t) {
             // Done before the scene is made, as the title has to find the eight stages cleared to
             // offer the extreme button.
             clearStages(0, 8);
             t.show(TitleScene::scene());
             t.run(1.0f);
         },
         extremeTitleTargets},
        {"Select", false,
         [](LiveLayoutTest& t) {
             clearStages(0, 2);
             t.show(SelectScene::createScene(0));
             t.run(0.5f);
         },
         [] { return selectTargets(5); }},
        {"SelectAllCleared", false,
         [](LiveLayoutTest& t) {
             clearStages(0, 8);
             t.show(SelectScene::createScene(0));
             t.run(0.5f);
         },
         [] { return selectTargets(8); }},
        {"ExtremeSelect", false,
         [](LiveLayoutTest& t) {
             clearStages(0, 8);
             // Clearing mode 0 leaves mode 1 with just the first stage that buildAt() opened,
             // hence one stage target.
             t.show(ExtremeSelectScene::createScene(1));
             t.run(0.5f);
         },
         [] { return selectTargets(1); }},
        {"LockPopup", false,
         [](LiveLayoutTest& t) {
             clearStages(0, 2);
             // buildAt() has switched the video off again, so each bring-up has to switch it on
             // before the popup opens.
             t.video().available = true;
             t.show(SelectScene::createScene(0));
             // Two cleared stages open 1 to 3, so 4 is the first locked one and its tap brings the
             // popup.
             t.tapNode(select()->getStageMenu()->getChildByTag(4));
             t.run(0.5f);
         },
         [] {
             return std::vector<Target>{
                 button("close", [] { return menuItem(lockMenu(), LockLayer::kCloseItemTag); }),
                 button("unlock", [] { return menuItem(lockMenu(), LockLayer::kUnlockItemTag); })};
         }},
        {"LoadingJapanese", true,
         [](LiveLayoutTest& t) {
             t.show(SelectScene::createScene(0));
             // Stage 1 is open from buildAt(), so this tap leads to the loading layer instead of
             // the lock popup.
             t.tapNode(select()->getStageMenu()->getChildByTag(1));
             t.run(6.0f);
         },
         [] {
             return std::vector<Target>{button("start", [] {
                 const pe::Node* loading =
                     select() ? select()->getChildByTag(SelectScene::kLoadingTag) : nullptr;
                 return menuItem(loading ? loading->getChildByTag(LoadingLayer::kMenuTag) : nullptr,
                                 LoadingLayer::kStartItemTag);
             })};
         }},
        {"GameHelp", false,
         [](LiveLayoutTest& t) {
             openGame(t);
             t.run(0.5f);
         },
         [] { return std::vector<Target>{}; }},
        {"GameRun", false,
         [](LiveLayoutTest& t) {
             openGame(t);
             startRun(t);
         },
         [] {
             return std::vector<Target>{pauseButton(), controller()};
         }},
        {"GameRunExtreme", false,
         [](LiveLayoutTest& t) {
             clearStages(0, 8);
             openGame(t, true);
             startRun(t);
         },
         [] {
             return std::vector<Target>{pauseButton(), controller()};
         }},
        {"GamePaused", false,
         [](LiveLayoutTest& t) {
             openGame(t);
             startRun(t);
             // Paused through the button itself, so the state is reached the way a player reaches
             // it.
             t.tapNode(firstItem(game()->getPauseMenu()));
             t.run(0.3f);
         },
         pauseTargets},
        {"GameBannerAndSpotlight", false,
         [](LiveLayoutTest& t) {
             openGame(t);
             startRun(t);
             GameLayer* layer = game()->getGameLayer();
             layer->showSwitchText(1);
             layer->showDarkLayer(Point2D(53.0f, 200.0f));
             // One frame after both are put up, so banner and spotlight are in the snapshot
             // together.
             t.frame();
         },
         [] { return std::vector<Target>{pauseButton()}; }},
        {"ResultFailed", false,
         [](LiveLayoutTest& t) {
             openGame(t);
             startRun(t);
             game()->getGameLayer()->killPlayer();
             // The result shows while the game scene is still the running one; the pause button is
             // looked up through it.
             t.run(0.7f);
         },
         [] { return std::vector<Target>{pauseButton()}; }},
        {"EndingFailed", false,
         [](LiveLayoutTest& t) { t.show(EndingScene::createScene(0, 1, 13, false, 0), 0.4f); },
         [] {
             return endingTargets(
                 {{"retry", EndingScene::kRetryItemTag}, {"title", EndingScene::kTitleItemTag}});
         }},
        {"EndingCleared", false,
         [](LiveLayoutTest& t) { t.show(EndingScene::createScene(0, 1, 100, true, 0), 0.4f); },
         [] {
             return endingTargets({{"share", EndingScene::kShareItemTag},
                                   {"ranking", EndingScene::kRankingItemTag},
                                   {"title", EndingScene::kTitleItemTag}});
         }},
        {"AllClearMessage", true,
         [](LiveLayoutTest& t) {
             // Seven stages are saved as finished before loadData() reads them, and the eighth is
             // then counted by the manager. In another order the eighth would not be the one that
             // completes the set.
             for (int stage = 1; stage <= 7; ++stage) {
                 PrivateUserDefault::setFinishCount(stage, 1);
             }
             ResultManager::getInstance()->loadData(0);
             ResultManager::getInstance()->updateStageFinishCount(8);
             t.show(EndingScene::createScene(0, 8, 100, true, 1), 0.4f);
             t.run(1.0f);
         },
         [] { return std::vector<Target>{}; }},
        {"ContinueOffer", false,
         [](LiveLayoutTest& t) {
             PrivateUserDefault::setInitialReward(true);
             RewardManager* reward = RewardManager::getInstance();
             // Stage first here, mode first in createScene() below: both mean stage 3 of mode 0.
             // The setters follow initData(), so their values stand.
             reward->initData(3, 0);
             reward->setTrials(1);
             reward->setArea(2);
             reward->setIsBestRecord(true);
             reward->setHasCleared(false);
             t.video().available = true;
             t.show(EndingScene::createScene(0, 3, 40, false, 1), 0.4f);
         },
         [] {
             return std::vector<Target>{
                 button("restart",
                        [] { return firstItem(rewardMenu(RewardLayer::kRestartMenuTag)); }),
                 button("cancel",
                        [] { return firstItem(rewardMenu(RewardLayer::kCancelMenuTag)); })};
         }},
        {"ReviewPrompt", false,
         [](LiveLayoutTest& t) {
             t.show(EndingScene::createScene(0, 1, 13, false, 3), 0.4f);
             // Added by hand, so the case does not hang on whether the ending screen chooses to
             // ask. It gets the tag by which splashItem() finds it.
             ending()->addChild(SplashLayer::createWithDelegate(ending(), SplashLayer::kTypeReview),
                                EndingScene::kSplashTag, EndingScene::kSplashTag);
             t.frame();
         },
         [] {
             return std::vector<Target>{
                 button("yes", [] { return splashItem(SplashLayer::kYesTag); }),
                 button("no", [] { return splashItem(SplashLayer::kNoTag); })};
         }},
    };
    return cases;
}

// ------------------------------------------------------------------ the test

TEST_P(LiveLayoutTest, EachSizeChangeLaysTheScreenOutAsIfBuiltAtThatSize) {
    // The same screen built fresh at every size of the sequence.
    std::vector<LayoutSnapshot> fresh;
    // Each build takes down the one before, so the node pointers in these snapshots are dead
    // afterwards. layoutDifferences() reads paths, boxes and flags and does not touch them.
    for (const WindowSize& size : kChanges) {
        buildAt(size);
        fresh.push_back(snapshot());
    }
    // From here on the screen is resized and not built again, so it carries its state through the
    // whole sequence.
    buildAt(kBuiltAt);
    const std::vector<Target> targets = GetParam().targets();
    const Rect2D builtArea = visibleRect(visible());
    const LayoutSnapshot built = snapshot();
    // What is on the screen, covering it or overlapping now is the measure for each later size.
    const std::set<std::string> inside = whollyInside(built, builtArea);
    const std::set<std::string> covers = covering(built, builtArea);
    const auto overlaps = overlappingPairs(built);
    // A failed bring-up does not stop the test by itself, and with an empty screen many checks
    // below would pass for want of nodes.
    ASSERT_FALSE(inside.empty()) << "the screen was not brought up";
    std::vector<Point2D> builtPixels;
    for (const Target& target : targets) {
        ASSERT_NE(target.node(), nullptr) << target.name;
        // Comes after the baseline snapshot. The cancelled touch has to leave the screen as it
        // was, or the next comparison would show a difference.
        EXPECT_TRUE(touchReaches(target)) << target.name << " at " << sizeName(kBuiltAt);
        builtPixels.push_back(pixelOf(target.node()));
    }

    for (std::size_t n = 0; n < kChanges.size(); ++n) {
        const std::string at = sizeName(kChanges[n]);
        // No frame is stepped between the resize and the snapshot, so the new layout has to be in
        // place when this call returns.
        pe::Director::getInstance().setFrameSize(kChanges[n].width, kChanges[n].height);
        const Rect2D area = visibleRect(visible());
        const LayoutSnapshot now = snapshot();

        for (const std::string& d : layoutDifferences(now, fresh[n])) {
            ADD_FAILURE() << at << ": not as built at this size: " << d;
        }
        const std::set<std::string> stillInside = whollyInside(now, area);
        std::set<std::string> present;
        for (const NodeBox& b : now) {
            present.insert(b.path);
        }
        // A path that is gone altogether is accepted; one that still exists but is no longer
        // wholly inside fails.
        for (const std::string& path : inside) {
            // (What a layout builds again, such as the select screen's tower, has new nodes.)
            EXPECT_TRUE(stillInside.count(path) == 1 || present.count(path) == 0)
                << at << ": left the screen: " << path;
        }
        // Measured against the new size alone, so a node that was already off the screen when
        // built fails as well.
        for (const std::string& path : wholeOutside(now, area)) {
            ADD_FAILURE() << at << ": wholly off the screen: " << path;
        }
        const std::set<std::string> stillCovers = covering(now, area);
        // Stricter than the check of what was inside: a background that has disappeared fails too.
        for (const std::string& path : covers) {
            EXPECT_TRUE(stillCovers.count(path) == 1) << at << ": no longer covers: " << path;
        }
        // Compared by path, so a node that was rebuilt under a new path counts as a new overlap if
        // it lies on another one.
        for (const auto& pair : overlappingPairs(now)) {
            EXPECT_TRUE(overlaps.count(pair) == 1)
                << at << ": new overlap: " << pair.first << " with " << pair.second;
        }
        // Touched after the snapshot of this size is taken, so the presses cannot show in it.
        for (const Target& target : targets) {
            EXPECT_TRUE(touchReaches(target)) << target.name << " at " << at;
        }
    }
    // Back at the size it was built at: every target is where it was, to the pixel.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Half a pixel allows for rounding on the way through the sizes, but not for a drift that
        // would grow with further changes.
        const Point2D p = pixelOf(targets[i].node());
        EXPECT_NEAR(p.x, builtPixels[i].x, 0.5f) << targets[i].name;
        EXPECT_NEAR(p.y, builtPixels[i].y, 0.5f) << targets[i].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LiveLayoutTest, ::testing::ValuesIn(screenCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace game::test
