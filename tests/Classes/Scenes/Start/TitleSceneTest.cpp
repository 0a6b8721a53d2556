#include "Classes/Scenes/TitleScene.h"

#include <string>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "Classes/Native/PlatformAddresses.h"
#include "Classes/Scenes/SelectScene.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemToggle.h"
#include "tests/Classes/Scenes/Start/StartScreensTest.h"

namespace game::test {
namespace {

class TitleSceneTest : public StartScreensTest {
  protected:
    void SetUp() override {
        StartScreensTest::SetUp();
        firstLaunchProgress();
    }
    static TitleScene* title() { return screen<TitleScene>(0); }
    static pe::Node* item(int menuTag, int itemTag) {
        pe::Node* menu = title()->getChildByTag(menuTag);
        return menu != nullptr ? menu->getChildByTag(itemTag) : nullptr;
    }
};

// The Extreme button is there only when every normal stage is cleared.
struct ExtremeCase {
    const char* name;
    int normalCleared;
    int extremeCleared;
    bool shown;
};

class TitleExtremeButtonTest : public TitleSceneTest,
                               public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(TitleExtremeButtonTest, FollowsTheNormalModesAllClear) {
    const ExtremeCase& c = GetParam();
    clearStages(0, c.normalCleared);
    clearStages(1, c.extremeCleared);
    ResultManager::getInstance()->loadData(1);  // the title reloads mode 0 itself
    show(TitleScene::scene());
    ASSERT_NE(title(), nullptr);
    EXPECT_NE(item(TitleScene::kMainMenuTag, TitleScene::kStartItemTag), nullptr);
    EXPECT_EQ(item(TitleScene::kMainMenuTag, TitleScene::kHardItemTag) != nullptr, c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleExtremeButtonTest,
                         ::testing::Values(ExtremeCase{"Fresh", 0, 0, false},
                                           ExtremeCase{"SevenCleared", 7, 0, false},
                                           ExtremeCase{"AllCleared", 8, 0, true},
                                           ExtremeCase{"OnlyExtremeCleared", 3, 8, false}),
                         [](const ::testing::TestParamInfo<ExtremeCase>& param) {
                             return std::string(param.param.name);
                         });

// The Extreme button opens the Extreme select with mode 1 loaded.
TEST_F(TitleSceneTest, ExtremeOpensTheExtremeSelect) {
    clearStages(0, 8);
    show(TitleScene::scene());
    tapNode(item(TitleScene::kMainMenuTag, TitleScene::kHardItemTag));
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
    EXPECT_EQ(ResultManager::getInstance()->getCurrentMode(), 1);
    frame();
    finishFade();
    ASSERT_NE(screen<SelectScene>(1), nullptr);
    EXPECT_EQ(screen<SelectScene>(1)->getMode(), 1);
}

TEST_F(TitleSceneTest, ShareAndRankingCallThePlatform) {
    for (bool japanese : {false, true}) {
        setJapanese(japanese);
        show(TitleScene::scene());
        native_.calls.clear();
        tapNode(item(TitleScene::kSystemMenuTag, TitleScene::kShareItemTag));
        EXPECT_EQ(calls("launchTwitter(" + TitleScene::shareText(japanese) + ")"), 1);
        tapNode(item(TitleScene::kSystemMenuTag, TitleScene::kRankingItemTag));
        EXPECT_EQ(calls("leaderBoard()"), 1);
    }
    EXPECT_EQ(TitleScene::shareText(false),
              std::string("Android App Game \"PLOVANTIS\" #PLOVANTIS ") +
                  PlatformAddresses::kStorePageUrl);
}

// Sound off at entry: the title's music request plays nothing; turning sound on starts the
// title music at once, turning it off again stops it; the switch is saved on disk each time.
TEST_F(TitleSceneTest, TheSoundSwitchStartsAndStopsTheTitleMusic) {
    PrivateUserDefault::setSound(false);
    show(TitleScene::scene());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    auto* toggle = dynamic_cast<pe::MenuItemToggle*>(
        item(TitleScene::kSystemMenuTag, TitleScene::kSoundItemTag));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);

    tapNode(toggle);
    EXPECT_TRUE(saved<bool>("Sound", false));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().music, "BGM_Title.mp3");
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 0) << "the switch makes no click";

    tapNode(toggle);
    EXPECT_FALSE(saved<bool>("Sound", true));
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    tapNode(item(TitleScene::kSystemMenuTag, TitleScene::kRankingItemTag));
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 0) << "silent while sound is off";
}

// A title shown after launch asks for an interstitial 0.45 s after its entry and shows the
// icon advertisement again; the title of the launch never asks.
TEST_F(TitleSceneTest, TheReturningTitleAsksForAnInterstitialAfter045s) {
    show(TitleScene::scene());
    EXPECT_EQ(calls("showIconAd(1)"), 1);
    run(0.4f);
    EXPECT_EQ(calls("showAdSplash(1)"), 0);
    run(0.1f);
    EXPECT_EQ(calls("showAdSplash(1)"), 1);
    EXPECT_EQ(calls("showIconAd(1)"), 2);
    run(2.0f);
    EXPECT_EQ(calls("showAdSplash(1)"), 1);
}

TEST_F(TitleSceneTest, TheLaunchTitleNeverAsks) {
    show(TitleScene::sceneWithStartingUp(true));
    run(3.0f);
    EXPECT_EQ(calls("showAdSplash(1)"), 0);
}

// Start within 0.45 s of the entry: the pending interstitial is dropped, a second tap and taps
// during the fade start nothing more, and the select screen of mode 0 follows.
TEST_F(TitleSceneTest, StartBeforeTheInterstitialDropsIt) {
    show(TitleScene::scene());
    run(0.2f);
    const Point2D startAt = centreOf(item(TitleScene::kMainMenuTag, TitleScene::kStartItemTag));
    tap(startAt);
    tap(startAt);
    EXPECT_TRUE(title()->getIsLeaving());
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
    frame();
    ASSERT_TRUE(pe::Director::getInstance().isInTransition());
    tap(startAt);
    run(1.0f);
    finishFade();
    EXPECT_EQ(calls("showAdSplash(1)"), 0);
    ASSERT_NE(screen<SelectScene>(1), nullptr);
    EXPECT_EQ(screen<SelectScene>(1)->getMode(), 0);
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
    run(1.0f);
    EXPECT_EQ(calls("showAdSplash(1)"), 0);
}

// Building the title reloads mode 0 and, at launch, the trigonometric tables.
TEST_F(TitleSceneTest, BuildingTheTitleLoadsTheNormalMode) {
    ResultManager::getInstance()->loadData(1);
    auto title = TitleScene::createWithStartingUp(true);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ResultManager::getInstance()->getCurrentMode(), 0);
    EXPECT_TRUE(title->getIsStartingUp());
    EXPECT_FALSE(log_.contains("title_")) << "no title frame is missing";
}

}  // namespace
}  // namespace game::test
