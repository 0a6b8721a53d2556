// The game in Japanese (the application's language): the loading screen between the select
// screen and a stage, and every Japanese picture the game ships, each seen on screen in the flow
// where a player meets it, with no frame missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Scenes/EndingScene.h"
#include "Classes/Scenes/LoadingLayer.h"
#include "Classes/Scenes/SelectScene.h"
#include "Classes/Scenes/TitleScene.h"
#include "Classes/VideoAd/VideoAdUtil.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "tests/game/GameFlowTest.h"

namespace game::test {
namespace {

class JapaneseFlowTest : public GameFlowTest {
  protected:
    // The select screen's loading overlay, if one is up.
    static LoadingLayer* loading() {
        SelectScene* s = select();
        return s != nullptr ? s->getChildByTag<LoadingLayer>(SelectScene::kLoadingTag) : nullptr;
    }
    // On the select screen: taps the stage, waits through the loading count and taps its start.
    void throughLoading(int stage) {
        ASSERT_NE(select(), nullptr);
        tapNode(stageButton(stage));
        step();
        ASSERT_FALSE(inTransition()) << "Japanese: the loading screen comes first";
        LoadingLayer* overlay = loading();
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(waitFor([overlay] { return overlay->getIsStartShown(); }, 8.0f));
        frames(0.2f);  // a player's reaction
        tapNode(overlay->getChildByTag(LoadingLayer::kMenuTag)
                    ->getChildByTag(LoadingLayer::kStartItemTag));
        step();
        ASSERT_TRUE(inTransition());
        ASSERT_TRUE(settle());
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->getStageId(), stage);
    }
    void tapShown(const std::string& frame) {
        const pe::Node* node = findFrame(pe::Director::getInstance().getRunningScene(), frame);
        ASSERT_NE(node, nullptr) << frame;
        tapNode(node);
    }
    // On a failed run's ending with a prompt of `question`: says no, then retries.
    void promptThenRetry(const std::string& question) {
        ASSERT_NE(ending(), nullptr);
        ASSERT_TRUE(waitFor(
            [] { return ending()->getChildByTag(EndingScene::kSplashTag) != nullptr; }, 0.5f))
            << question;
        EXPECT_TRUE(showsFrame(ending(), question));
        frames(0.2f);
        ASSERT_NO_FATAL_FAILURE(tapShown("splash_btn_no.png"));
        step();
        EXPECT_EQ(ending()->getChildByTag(EndingScene::kSplashTag), nullptr);
        tapNode(endingItem(EndingScene::kRetryItemTag));
        step();
        ASSERT_TRUE(settle());
        ASSERT_NE(game(), nullptr);
    }
};

// The loading count from a stage tap: up in whole percents to 100, never above, with its pauses
// (4 s of counting plus 1.25 to 1.75 s of pauses), the start button only after it, then the run.
TEST_F(JapaneseFlowTest, TheLoadingScreenCountsToOneHundredAndShowsItsStart) {
    launch(true);
    ASSERT_NE(title(), nullptr);
    EXPECT_TRUE(showsFrame(title(), "title_title_ja.png"));
    tapNode(titleItem(TitleScene::kMainMenuTag, TitleScene::kStartItemTag));
    step();
    ASSERT_TRUE(settle());
    tapNode(stageButton(1));
    step();
    LoadingLayer* overlay = loading();
    ASSERT_NE(overlay, nullptr);
    auto* label = overlay->getChildByTag<pe::Label>(LoadingLayer::kLabelTag);
    pe::Node* menu = overlay->getChildByTag(LoadingLayer::kMenuTag);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(menu, nullptr);
    const Point2D startAt = centreOf(menu->getChildByTag(LoadingLayer::kStartItemTag));
    int shown = 0;
    int frames = 0;
    std::set<std::string> tips;
    while (!overlay->getIsStartShown() && frames < 8 * 120) {
        EXPECT_FALSE(menu->isVisible());
        tap(startAt);  // nothing there yet
        step();
        ++frames;
        ASSERT_EQ(loading(), overlay) << "the start button worked before the count was done";
        if (label->isVisible()) {
            const int now = std::stoi(label->getString());
            EXPECT_GE(now, shown);
            EXPECT_LE(now, 100);
            EXPECT_EQ(label->getString(), std::to_string(now) + " %");
            shown = now;
        }
        for (int n = 1; n <= 4; ++n) {
            const std::string tip = "loading_text_jp_" + std::to_string(n) + ".png";
            if (showsFrame(overlay, tip)) {
                tips.insert(tip);
            }
        }
    }
    EXPECT_EQ(shown, 100);
    EXPECT_EQ(tips.size(), 4u) << "the four tips loop while it counts";
    const float seconds = frames * kFrame;
    EXPECT_GE(seconds, 4.0f + 1.25f + 0.25f);
    EXPECT_LE(seconds, 4.0f + 1.75f + 0.25f + 0.1f);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(showsFrame(overlay, "loading_start_jp.png"));
    EXPECT_EQ(savedItems().size(), 4u) << "the count saves nothing";
    tap(startAt);
    step();
    ASSERT_TRUE(inTransition());
    ASSERT_TRUE(settle());
    ASSERT_NE(game(), nullptr);
    EXPECT_TRUE(showsFrame(game(), "help_help_jp.png"));
    EXPECT_TRUE(showsFrame(game(), "help_taptostart_jp.png"));
    EXPECT_EQ(missingFrames(), 0);
}

// Every Japanese picture of the built sheets appears on screen somewhere in a returning player's
// flow: the clear that completes the normal mode (with a pause on the way), the all-clear select
// screen, failed Extreme runs with the share, review and ranking prompts, and the continue offer.
TEST_F(JapaneseFlowTest, EveryJapanesePictureAppears) {
    // The Japanese pictures the game ships: every frame named ..._jp / ..._ja in the built
    // sheets, and the unit after the trial count.
    std::set<std::string> wanted{"result_str_count.png"};
    const std::regex japanese("name=\"([a-z0-9_]*_(jp|ja)(_[0-9]+)?\\.png)\"");
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(PLOVANTIS_TEST_RESOURCES) + "/images")) {
        if (entry.path().extension() != ".plist") {
            continue;
        }
        const std::string text = FileUtils::readWholeFile(entry.path().string()).value_or("");
        for (std::sregex_iterator it(text.begin(), text.end(), japanese), end; it != end; ++it) {
            wanted.insert((*it)[1]);
        }
    }
    ASSERT_GE(wanted.size(), 27u);
    std::set<std::string> seen;
    std::uint64_t frameCount = 0;
    auto look = [&] {
        pe::SpriteFrameCache& cache = pe::SpriteFrameCache::getInstance();
        std::function<void(const pe::Node*)> walk = [&](const pe::Node* node) {
            if (!node->isVisible()) {
                return;
            }
            if (const auto* sprite = dynamic_cast<const pe::Sprite*>(node)) {
                for (const std::string& name : wanted) {
                    if (!seen.count(name) && cache.hasSpriteFrame(name) &&
                        sprite->getSpriteFrame() == cache.getSpriteFrameByName(name)) {
                        seen.insert(name);
                    }
                }
            }
            for (const auto& c : node->getChildren()) {
                walk(c.get());
            }
        };
        if (pe::Scene* running = pe::Director::getInstance().getRunningScene()) {
            walk(running);
        }
    };
    afterStep_ = [&] {
        if (++frameCount % 6 == 0) {  // 20 looks a second
            look();
        }
    };

    // A returning player: stages 1 to 6 and 8 cleared, 7 open; Extreme stage 2 open with three
    // trials of the shared stage-2 count; the continue offer's first-time threshold passed.
    PrivateUserDefault::setInitialLaunch(true);
    PrivateUserDefault::setLaunchCount(2);
    for (int stage = 1; stage <= kStageCount; ++stage) {
        PrivateUserDefault::setStageUnlocked(kGameModeNormal, stage, true);
        PrivateUserDefault::setFinishCount(stage, stage == 7 ? 0 : 1);
        PrivateUserDefault::setStageTrials(stage, stage == 7 ? 0 : 1);
    }
    PrivateUserDefault::setStageTrials(2, 3);
    PrivateUserDefault::setStageUnlocked(kGameModeExtreme, 1, true);
    PrivateUserDefault::setStageUnlocked(kGameModeExtreme, 2, true);
    PrivateUserDefault::setInitialReward(true);
    VideoAdUtil::installTestProvider();
    native_.canAdRect = true;  // a platform that shows the prompts' advertisement
    // Every draw 0: a failed run's prompt always comes when its status allows one.
    CommonFunction::setRandomSource([] { return std::uint32_t{0}; });

    launch(true);
    ASSERT_NE(title(), nullptr);
    tapNode(titleItem(TitleScene::kMainMenuTag, TitleScene::kStartItemTag));
    step();
    ASSERT_TRUE(settle());

    // Stage 7, paused on the way, cleared: the eighth stage of the normal mode.
    ASSERT_NO_FATAL_FAILURE(throughLoading(7));
    GameScene* screen = game();
    playScript(replay(7, kGameModeNormal));
    tapScreen();
    ASSERT_TRUE(waitFor([screen] { return screen->getIsGameStart(); }, 1.0f));
    frames(8.0f);
    tapNode(screen->getChildByTag(GameScene::kPauseMenuTag)->getChildren().front().get());
    ASSERT_TRUE(waitFor(
        [screen] { return screen->getChildByTag(GameScene::kPauseLayerTag) != nullptr; }, 1.0f));
    frames(0.5f);
    ASSERT_NO_FATAL_FAILURE(tapShown("pause_game_jp.png"));  // continue
    step();
    EXPECT_EQ(screen->getChildByTag(GameScene::kPauseLayerTag), nullptr);
    ASSERT_TRUE(waitFor([screen] { return screen->getIsGameOver(); }, 90.0f));
    stopScript();
    ASSERT_TRUE(screen->getIsCleared());
    ASSERT_TRUE(waitFor([] { return ending() != nullptr; }, 3.0f));
    ASSERT_TRUE(ending()->getIsAllClearedNow());
    frames(1.0f);
    tapScreen();  // closes the all-clear message
    step();
    tapNode(endingItem(EndingScene::kTitleItemTag));
    step();
    ASSERT_TRUE(settle());
    ASSERT_NE(title(), nullptr);
    tapNode(titleItem(TitleScene::kMainMenuTag, TitleScene::kStartItemTag));
    step();
    ASSERT_TRUE(settle());
    frames(0.5f);
    tapNode(homeButton());
    ASSERT_TRUE(waitFor([] { return title() != nullptr; }, 3.0f));

    // Extreme stage 2: three failed runs with the share, review and ranking prompts.
    tapNode(titleItem(TitleScene::kMainMenuTag, TitleScene::kHardItemTag));
    step();
    ASSERT_TRUE(settle());
    ASSERT_NO_FATAL_FAILURE(throughLoading(2));
    ASSERT_TRUE(playRun(TouchScript()));
    ASSERT_TRUE(waitFor([] { return ending() != nullptr; }, 3.0f));
    EXPECT_EQ(ending()->getEndingStatus(), 1) << "the first Extreme run is a best";
    ASSERT_NO_FATAL_FAILURE(promptThenRetry("splash_str_tweet_ja.png"));
    ASSERT_TRUE(playRun(TouchScript()));
    ASSERT_TRUE(waitFor([] { return ending() != nullptr; }, 3.0f));
    EXPECT_EQ(ending()->getEndingStatus(), 3);
    ASSERT_NO_FATAL_FAILURE(promptThenRetry("splash_str_review_ja.png"));
    ASSERT_TRUE(playRun(TouchScript()));
    ASSERT_TRUE(waitFor([] { return ending() != nullptr; }, 3.0f));
    EXPECT_EQ(ending()->getEndingStatus(), 2);
    ASSERT_NO_FATAL_FAILURE(promptThenRetry("splash_str_ranking_ja.png"));

    // A run past the first border that falls after it: a new best, the continue offer.
    ASSERT_NO_FATAL_FAILURE(failPastTheFirstBorder(2, kGameModeExtreme));
    ASSERT_TRUE(ending()->getIsRewardShown());
    frames(0.5f);
    tapNode(offerButton(false));  // cancel
    step();
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kRewardTag), nullptr);
    frames(0.5f);
    afterStep_ = nullptr;

    std::vector<std::string> missing;
    std::set_difference(wanted.begin(), wanted.end(), seen.begin(), seen.end(),
                        std::back_inserter(missing));
    EXPECT_TRUE(missing.empty()) << "never on screen: " << ::testing::PrintToString(missing);
    EXPECT_EQ(missingFrames(), 0);
}

}  // namespace
}  // namespace game::test
