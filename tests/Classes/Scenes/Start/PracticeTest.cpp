// Practice from the stage select: the practice button of a stage played before, its overlay with
// the area borders reached, a practice run started at the border chosen that keeps no books,
// and the overlay's clearing of the fall marks.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/FallMap.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Game/Manager/RunRecord.h"
#include "Classes/Scenes/EndingScene.h"
#include "Classes/Scenes/ExtremeSelectScene.h"
#include "Classes/Scenes/PracticeLayer.h"
#include "Classes/Scenes/SelectScene.h"
#include "Engine/Base/SettingsFile.h"
#include "Engine/Scene/KeyCode.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItem.h"
#include "tests/Classes/Scenes/Start/StartScreensTest.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Stage 2's borders: switchers at 3896 and 7372, passed at x + 53.
constexpr int kBorder1Passed = 3896 + 53;
constexpr int kBorder2Passed = 7372 + 53;

class PracticeTest : public StartScreensTest {
  protected:
    void SetUp() override {
        StartScreensTest::SetUp();
        firstLaunchProgress();
        clearStages(0, 1);  // stage 2 open in the normal mode
        clearStages(1, 1);  // and in the Extreme mode
    }

    void showSelect(int mode) {
        show(mode == 1 ? ExtremeSelectScene::createScene(1) : SelectScene::createScene(mode));
    }
    static SelectScene* select() { return screen<SelectScene>(kSceneTagSelect); }
    static pe::MenuItem* practiceButton(int stage) {
        pe::Menu* menu = select() != nullptr ? select()->getPracticeMenu() : nullptr;
        return menu != nullptr ? menu->getChildByTag<pe::MenuItem>(stage) : nullptr;
    }
    static PracticeLayer* overlay() {
        return select() != nullptr
                   ? select()->getChildByTag<PracticeLayer>(SelectScene::kPracticeTag)
                   : nullptr;
    }
    static void key(pe::KeyCode code) {
        pe::Director::getInstance().getEventDispatcher().dispatchKey(code, true);
        pe::Director::getInstance().getEventDispatcher().dispatchKey(code, false);
    }
    void keepFalls(int stage, int mode) {
        FallMap falls;
        falls.add(12.0f);
        falls.add(12.5f);
        falls.add(40.0f);
        std::string error;
        ASSERT_TRUE(falls.save(dataFolder(), stage, mode, error)) << error;
    }
    std::set<std::string> runFiles() const {
        std::set<std::string> names;
        if (fs::is_directory(dataFolder() + "/runs")) {
            for (const auto& e : fs::directory_iterator(dataFolder() + "/runs")) {
                names.insert(e.path().filename().string());
            }
        }
        return names;
    }
    // The items that differ between two readings of the settings file, by key.
    static std::set<std::string> changedKeys(const SettingsFile::Items& before,
                                             const SettingsFile::Items& after) {
        std::set<std::string> keys;
        for (const auto& [k, v] : after) {
            const auto it = before.find(k);
            if (it == before.end() || it->second != v) {
                keys.insert(k);
            }
        }
        for (const auto& [k, v] : before) {
            if (after.count(k) == 0) {
                keys.insert(k);
            }
        }
        return keys;
    }
};

// A stage gets a practice button once it was played in that mode; a locked or unplayed one
// does not. The overlay lists exactly the borders reached.
TEST_F(PracticeTest, TheOverlayListsTheBordersReached) {
    struct Case {
        int best;
        int practiceArea;
        std::set<int> borders;
    };
    const Case cases[] = {
        {kBorder1Passed - 1, 0, {}},
        {kBorder1Passed, 0, {1}},
        {kBorder2Passed, 0, {1, 2}},
        {0, 2, {1, 2}},
    };
    for (const Case& c : cases) {
        PrivateUserDefault::setBestRecord(2, c.best);
        PrivateUserDefault::setPracticeArea(2, c.practiceArea);
        showSelect(0);
        EXPECT_EQ(practiceButton(1), nullptr) << "stage 1 was never played";
        EXPECT_EQ(practiceButton(3), nullptr) << "stage 3 is locked";
        ASSERT_NE(practiceButton(2), nullptr);
        tapNode(practiceButton(2));
        ASSERT_NE(overlay(), nullptr);
        std::set<int> listed;
        for (int border = 1; border <= 4; ++border) {
            if (overlay()->getItem(PracticeLayer::kBorderItemTag + border) != nullptr) {
                listed.insert(border);
            }
        }
        EXPECT_EQ(listed, c.borders) << "best " << c.best << ", practice " << c.practiceArea;
        EXPECT_EQ(overlay()->getFrame()->getChildByTag(PracticeLayer::kNoBorderTag) != nullptr,
                  c.borders.empty());
    }
}

// The practice run starts at the border chosen, in the select's mode, marked PRACTICE; at its
// end only the key practice owns has changed in the settings file, and the run is kept as a
// last run from its border (no best run, no fall mark).
TEST_F(PracticeTest, APracticeRunStartsAtTheBorderAndKeepsNoBooks) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const int index = PrivateUserDefault::stageIndex(mode, 2);
        PrivateUserDefault::setBestRecord(index, kBorder2Passed);
        PrivateUserDefault::setStageTrials(2, 3);
        showSelect(mode);
        ASSERT_NE(practiceButton(2), nullptr);
        tapNode(practiceButton(2));
        ASSERT_NE(overlay(), nullptr);
        pe::MenuItem* border2 = overlay()->getItem(PracticeLayer::kBorderItemTag + 2);
        ASSERT_NE(border2, nullptr);
        const SettingsFile::Items before = savedItems();
        const std::set<std::string> runsBefore = runFiles();

        tapNode(border2);
        frame();
        finishFade();
        auto* game = screen<GameScene>(kSceneTagGame);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getGameMode(), mode);
        EXPECT_EQ(dynamic_cast<ExtremeGameScene*>(game) != nullptr, mode == 1);
        EXPECT_TRUE(game->getIsPractice());
        auto* label = game->getChildByTag(GameScene::kPracticeLabelTag);
        ASSERT_NE(label, nullptr);
        ASSERT_FALSE(label->getChildren().empty());
        EXPECT_EQ(dynamic_cast<pe::Label*>(label->getChildren().front().get())->getString(),
                  "PRACTICE");
        GameLayer* layer = game->getGameLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->getIsPractice());
        EXPECT_EQ(layer->getManager()->getScrolled(), 7372.0f) << "the view starts on border 2";

        game->startGame();
        for (int n = 0; n < 60 * 60 && !game->getIsGameOver(); ++n) {
            frame();
        }
        ASSERT_TRUE(game->getIsGameOver()) << "the run without a press ended";
        EXPECT_FALSE(game->getIsCleared());
        run(1.5f);
        finishFade();
        ASSERT_NE(screen<EndingScene>(kSceneTagEnding), nullptr);

        // Border 2 is where the run started: no further border was passed, so no key at all.
        EXPECT_EQ(changedKeys(before, savedItems()), std::set<std::string>{});
        std::set<std::string> runsAfter = runFiles();
        for (const std::string& name : runsBefore) {
            runsAfter.erase(name);
        }
        ASSERT_EQ(runsAfter.size(), 1u) << "one new last run";
        EXPECT_EQ(runsAfter.begin()->rfind("last-", 0), 0u) << *runsAfter.begin();
        std::string error;
        const auto kept = RunRecord::load(dataFolder() + "/runs/" + *runsAfter.begin(), error);
        ASSERT_TRUE(kept.has_value()) << error;
        EXPECT_EQ(kept->startArea, 2);
        EXPECT_EQ(kept->mode, mode);
        EXPECT_FALSE(fs::exists(FallMap::path(dataFolder(), 2, mode)));
    }
}

// A practice run that passes a border keeps it under the one key practice owns, and nothing else.
TEST_F(PracticeTest, APracticeRunKeepsTheFurthestBorderItPassed) {
    PrivateUserDefault::setBestRecord(2, kBorder1Passed);  // border 1 reached, border 2 not
    showSelect(0);
    tapNode(practiceButton(2));
    ASSERT_NE(overlay(), nullptr);
    pe::MenuItem* border1 = overlay()->getItem(PracticeLayer::kBorderItemTag + 1);
    ASSERT_NE(border1, nullptr);
    const SettingsFile::Items before = savedItems();
    tapNode(border1);
    frame();
    finishFade();
    auto* game = screen<GameScene>(kSceneTagGame);
    ASSERT_NE(game, nullptr);
    game->startGame();
    run(0.5f);
    // As the run would count it had it passed border 2 (a border passed adds one to the area).
    RewardManager::getInstance()->incrementArea();
    game->endGame(false);
    run(1.5f);
    finishFade();
    const std::set<std::string> changed = changedKeys(before, savedItems());
    EXPECT_EQ(changed, std::set<std::string>{PrivateUserDefault::getKeyName("PracticeArea_2")});
    EXPECT_EQ(saved<int>("PracticeArea_2", 0), 2);
    EXPECT_EQ(saved<int>("BestRecord_2", 0), kBorder1Passed) << "no best from practice";
}

// Keys and the pad: the practice button comes right after its stage in the focus order, the
// overlay's default is the furthest border, and Esc closes the overlay.
TEST_F(PracticeTest, KeysAndThePadReachThePractice) {
    PrivateUserDefault::setBestRecord(2, kBorder2Passed);
    showSelect(0);
    pe::MenuItem* button = practiceButton(2);
    ASSERT_NE(button, nullptr);
    for (int n = 0; n < 6 && button->getScale() <= 1.0f; ++n) {
        key(pe::KeyCode::Down);
    }
    ASSERT_GT(button->getScale(), 1.0f) << "the focus reaches the practice button";
    key(pe::KeyCode::GamepadA);
    ASSERT_NE(overlay(), nullptr);
    key(pe::KeyCode::Escape);
    frame();
    EXPECT_EQ(overlay(), nullptr) << "Esc closes the overlay";
    EXPECT_NE(select(), nullptr);

    key(pe::KeyCode::GamepadA);  // the focus is still on the practice button
    ASSERT_NE(overlay(), nullptr);
    key(pe::KeyCode::GamepadA);  // the default: border 2
    frame();
    finishFade();
    auto* game = screen<GameScene>(kSceneTagGame);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->getIsPractice());
    EXPECT_EQ(game->getGameLayer()->getManager()->getScrolled(), 7372.0f);
}

// A plain stage press after a practice overlay was closed is an ordinary run.
TEST_F(PracticeTest, AStagePressIsStillAnOrdinaryRun) {
    PrivateUserDefault::setBestRecord(2, kBorder2Passed);
    showSelect(0);
    tapNode(practiceButton(2));
    ASSERT_NE(overlay(), nullptr);
    tapNode(overlay()->getItem(PracticeLayer::kCloseItemTag));
    frame();
    ASSERT_EQ(overlay(), nullptr);
    tapNode(select()->getStageMenu()->getChildByTag(2));
    frame();
    finishFade();
    auto* game = screen<GameScene>(kSceneTagGame);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->getIsPractice());
    EXPECT_EQ(game->getChildByTag(GameScene::kPracticeLabelTag), nullptr);
    EXPECT_EQ(game->getGameLayer()->getManager()->getScrolled(), 0.0f);
}

// The fall marks: shown on the overlay's course; CLEAR asks first; NO (or Esc) keeps them; YES
// removes this stage and mode's map only.
TEST_F(PracticeTest, ClearingTheFallMarksAsksFirst) {
    keepFalls(2, 0);
    keepFalls(2, 1);
    showSelect(0);
    ASSERT_NE(practiceButton(2), nullptr) << "fall marks alone make a stage played";
    tapNode(practiceButton(2));
    PracticeLayer* layer = overlay();
    ASSERT_NE(layer, nullptr);
    pe::Node* course = layer->getFrame()->getChildByTag(PracticeLayer::kCourseTag);
    ASSERT_NE(course, nullptr);
    EXPECT_NE(course->getChildByTag(PracticeLayer::kStripTag), nullptr);
    pe::MenuItem* clear = layer->getItem(PracticeLayer::kClearItemTag);
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(layer->getItem(PracticeLayer::kYesItemTag)->isVisible());

    tapNode(clear);
    EXPECT_TRUE(layer->getIsConfirming());
    EXPECT_TRUE(layer->getItem(PracticeLayer::kYesItemTag)->isVisible());
    tapNode(layer->getItem(PracticeLayer::kNoItemTag));
    EXPECT_FALSE(layer->getIsConfirming());
    tapNode(clear);
    key(pe::KeyCode::Escape);
    EXPECT_FALSE(layer->getIsConfirming()) << "Esc takes the question back";
    EXPECT_NE(overlay(), nullptr) << "and leaves the overlay open";
    EXPECT_TRUE(fs::exists(FallMap::path(dataFolder(), 2, 0)));

    // By keys: the confirmation's default is NO; Up to YES, then the pad's A.
    tapNode(clear);
    key(pe::KeyCode::GamepadA);
    EXPECT_FALSE(layer->getIsConfirming());
    EXPECT_TRUE(fs::exists(FallMap::path(dataFolder(), 2, 0)));
    tapNode(clear);
    key(pe::KeyCode::Up);
    key(pe::KeyCode::GamepadA);
    EXPECT_FALSE(layer->getIsConfirming());
    EXPECT_FALSE(fs::exists(FallMap::path(dataFolder(), 2, 0)));
    EXPECT_TRUE(fs::exists(FallMap::path(dataFolder(), 2, 1))) << "the other mode's marks stay";
    EXPECT_EQ(course->getChildByTag(PracticeLayer::kStripTag), nullptr);
    EXPECT_FALSE(clear->isVisible()) << "nothing left to clear";
}

// Japanese: the overlay's and the run's texts.
TEST_F(PracticeTest, JapaneseTexts) {
    EXPECT_EQ(PracticeLayer::titleText(3, true), "第3ステージの練習");
    EXPECT_EQ(PracticeLayer::borderText(1, true), "エリア2");
    EXPECT_EQ(PracticeLayer::borderText(1, false), "AREA 2");
    EXPECT_EQ(PracticeLayer::bestText(45.9f, false), "BEST 45 %");
}

}  // namespace
}  // namespace game::test
