#include "Classes/App/AppDelegate.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "Classes/Scenes/SelectScene.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "tests/Classes/Scenes/Start/StartScreensTest.h"

namespace game::test {
namespace {

class AppDelegateTest : public StartScreensTest {
  protected:
    // Launches a fresh application object as the platform does (no scene running yet).
    AppDelegate& launch(AppLaunchOptions options = {}, bool japanese = false) {
        pe::Director::getInstance().reset();
        game_ = std::make_unique<AppDelegate>(options);
        game_->setCurrentLanguage(japanese ? pe::LanguageType::Japanese
                                           : pe::LanguageType::English);
        EXPECT_TRUE(game_->applicationDidFinishLaunching());
        frame();
        return *game_;
    }
    void TearDown() override {
        game_.reset();
        StartScreensTest::TearDown();
    }
    static pe::Node* titleItem(int menuTag, int itemTag) {
        auto* title = screen<TitleScene>(kSceneTagTitle);
        pe::Node* menu = title != nullptr ? title->getChildByTag(menuTag) : nullptr;
        return menu != nullptr ? menu->getChildByTag(itemTag) : nullptr;
    }

    std::unique_ptr<AppDelegate> game_;
};

// First launch on an empty data folder: counted once, stage 1 of both modes unlocked, the
// title of the launch with no Extreme button and no interstitial; all of it on disk.
TEST_F(AppDelegateTest, FirstLaunch) {
    launch();
    EXPECT_EQ(saved<int>("LaunchCount", 0), 1);
    EXPECT_TRUE(saved<bool>("InitialLaunch", false));
    EXPECT_TRUE(saved<bool>("StageUnlocked_0_1", false));
    EXPECT_TRUE(saved<bool>("StageUnlocked_1_1", false));
    EXPECT_FALSE(saved<bool>("StageUnlocked_0_2", false));
    EXPECT_EQ(savedCount(), 4u);
    EXPECT_TRUE(log_.contains("launch count : 1"));

    auto* title = screen<TitleScene>(kSceneTagTitle);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->getIsStartingUp());
    EXPECT_EQ(titleItem(TitleScene::kMainMenuTag, TitleScene::kHardItemTag), nullptr);
    run(3.0f);
    EXPECT_EQ(calls("showAdSplash(1)"), 0);
    EXPECT_EQ(audio().music, "BGM_Title.mp3");

    pe::Director& director = pe::Director::getInstance();
    EXPECT_EQ(director.getDesignResolutionSize().width, 320.0f);
    EXPECT_EQ(director.getDesignResolutionSize().height, 480.0f);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 120.0);
    EXPECT_EQ(FileUtils::getInstance().getSearchPaths(),
              (std::vector<std::string>{"data", "fonts", "images", "sounds"}));
    for (const char* file :
         {"BGM_Title.mp3", "BGM_InGameExtreme.mp3", "SE_Enter.mp3", "SE_Reward.mp3"}) {
        EXPECT_EQ(std::count(audio().preloaded.begin(), audio().preloaded.end(), file), 1) << file;
    }
    EXPECT_EQ(audio().preloaded.size(), 20u);
}

// The title shows its own sheet alone: the main sheet is decoded behind it and added between
// two frames, and a screen that asks for one of its frames before then gets it all the same;
// the splash sheet waits for the ending's prompts. With sheetsAtLaunch both are there before
// the first frame.
TEST_F(AppDelegateTest, TheTitleComesUpBeforeTheSheetsItDoesNotShow) {
    struct Case {
        bool sheetsAtLaunch;
        bool askForAFrame;  // before any frame has run
    };
    pe::SpriteFrameCache& sheets = pe::SpriteFrameCache::getInstance();
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.sheetsAtLaunch ? "at launch" : "deferred") +
                     (c.askForAFrame ? ", a frame asked for" : ""));
        sheets.removeAll();  // the fixture's sheets and the last case's
        pe::Director::getInstance().reset();
        AppLaunchOptions options;
        options.sheetsAtLaunch = c.sheetsAtLaunch;
        game_ = std::make_unique<AppDelegate>(options);
        ASSERT_TRUE(game_->applicationDidFinishLaunching());
        EXPECT_EQ(sheets.isSheetLoaded("main_gameimage.plist"), c.sheetsAtLaunch);
        EXPECT_EQ(sheets.isSheetLoaded("splash_gameimage.plist"), c.sheetsAtLaunch);
        EXPECT_EQ(sheets.hasPreloadedSheets(), !c.sheetsAtLaunch);
        if (c.askForAFrame) {
            EXPECT_NE(sheets.getSpriteFrameByName("main_bg_sea.png"), nullptr);
            EXPECT_TRUE(sheets.isSheetLoaded("main_gameimage.plist"));
        }
        for (int i = 0; i < 600 && sheets.hasPreloadedSheets(); ++i) {
            frame();
        }
        EXPECT_TRUE(sheets.isSheetLoaded("main_gameimage.plist"));
        EXPECT_EQ(sheets.isSheetLoaded("splash_gameimage.plist"), c.sheetsAtLaunch);
        EXPECT_FALSE(sheets.hasPreloadedSheets());
        EXPECT_EQ(log_.count("no loaded sprite sheet has the frame"), 0);
    }
}

// A later launch counts on and unlocks nothing again, even with other keys cleared.
TEST_F(AppDelegateTest, ALaterLaunchUnlocksNothingAgain) {
    PrivateUserDefault::setLaunchCount(3);
    PrivateUserDefault::setInitialLaunch(true);
    PrivateUserDefault::setStageUnlocked(0, 1, true);
    launch();
    EXPECT_EQ(saved<int>("LaunchCount", 0), 4);
    EXPECT_FALSE(saved<bool>("StageUnlocked_1_1", false));
    EXPECT_TRUE(log_.contains("launch count : 4"));
}

// On the title: away stops the frames and pauses the music, back resumes both.
TEST_F(AppDelegateTest, BackgroundOnTheTitlePausesAndResumesTheMusic) {
    AppDelegate& app = launch();
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    app.applicationDidEnterBackground();
    EXPECT_FALSE(pe::Director::getInstance().isAnimating());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(app.getIsMusicToResume());
    ASSERT_NE(screen<TitleScene>(kSceneTagTitle), nullptr);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(pe::Director::getInstance().isAnimating());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(calls("showAdSplash(1)"), 1) << "away longer than 180 s on the test clock";
}

// Music that was not playing when the app went away stays silent on return: sound off, or a
// screen that had paused it.
TEST_F(AppDelegateTest, MusicThatWasSilentStaysSilent) {
    AppDelegate& app = launch();
    tapNode(titleItem(TitleScene::kSystemMenuTag, TitleScene::kSoundItemTag));  // sound off
    ASSERT_FALSE(audio().isBackgroundMusicPlaying());
    app.applicationDidEnterBackground();
    EXPECT_FALSE(app.getIsMusicToResume());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    tapNode(titleItem(TitleScene::kSystemMenuTag, TitleScene::kSoundItemTag));  // sound on
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    SoundManager::getInstance()->pauseBgm();  // as the lock popup does for its video
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

// During a running game: away pauses it (its pause overlay silences the music), and the music
// does not come back under the pause overlay on return.
TEST_F(AppDelegateTest, BackgroundDuringARunPausesItAndKeepsItSilent) {
    AppDelegate& app = launch(AppLaunchOptions{1, 0});
    auto* game = screen<GameScene>(kSceneTagGame);
    ASSERT_NE(game, nullptr);
    run(0.5f);
    tap(Point2D(160, 240));  // dismisses the help overlay: the run starts
    run(0.5f);
    ASSERT_TRUE(game->getIsGameStart());
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    app.applicationDidEnterBackground();
    EXPECT_NE(game->getChildByTag(GameScene::kPauseLayerTag), nullptr);
    EXPECT_FALSE(app.getIsMusicToResume());
    app.applicationWillEnterForeground();
    run(0.5f);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_NE(game->getChildByTag(GameScene::kPauseLayerTag), nullptr);
}

// Away in the middle of a fade (the running scene is the transition): no screen is asked, and
// the fade completes after the return.
TEST_F(AppDelegateTest, BackgroundDuringAFade) {
    AppDelegate& app = launch();
    tapNode(titleItem(TitleScene::kMainMenuTag, TitleScene::kStartItemTag));
    run(0.3f);
    ASSERT_TRUE(pe::Director::getInstance().isInTransition());
    app.applicationDidEnterBackground();
    run(2.0f);  // no frames while away
    EXPECT_TRUE(pe::Director::getInstance().isInTransition());
    app.applicationWillEnterForeground();
    finishFade();
    EXPECT_NE(screen<SelectScene>(kSceneTagSelect), nullptr);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

// Straight onto a stage, in either mode.
TEST_F(AppDelegateTest, StartsDirectlyOnAStage) {
    launch(AppLaunchOptions{3, 1});
    auto* game = screen<ExtremeGameScene>(kSceneTagGame);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getStageId(), 3);
    EXPECT_EQ(ResultManager::getInstance()->getCurrentMode(), 1);
    EXPECT_EQ(saved<int>("LaunchCount", 0), 1);
}

class AppLandscapeTest : public AppDelegateTest {
  protected:
    void SetUp() override {
        setFrameSize(960, 640);
        AppDelegateTest::SetUp();
    }
};

// A landscape window keeps the portrait design and shows it between bars: the whole title is
// on screen (320 x 426.7 units, the widest shape the screens are laid out for).
TEST_F(AppLandscapeTest, AWideFrameShowsThePortraitDesignBetweenBars) {
    launch();
    pe::Director& director = pe::Director::getInstance();
    EXPECT_EQ(director.getDesignResolutionSize().width, 320.0f);
    EXPECT_EQ(director.getContentScaleFactor(), 2.0f);
    EXPECT_TRUE(director.isPillarboxed());
    EXPECT_NEAR(director.getVisibleSize().height, 426.6667f, 1e-3);
}

}  // namespace
}  // namespace game::test
