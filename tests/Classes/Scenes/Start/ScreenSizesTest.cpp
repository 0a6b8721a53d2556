/*
 * Builds the title, the select screen, the lock popup and the loading overlay for two frame sizes
 * in both languages, and checks where things end up and that their pictures exist. Positions are
 * compared in world coordinates with the visible area. Missing pictures are found through the log,
 * so that check stands at the end of each test and covers whatever was built before it.
 */
#include <string>

#include "Classes/Common/GameConstants.h"
#include "Classes/Scenes/LoadingLayer.h"
#include "Classes/Scenes/LockLayer.h"
#include "Classes/Scenes/ProgressTower.h"
#include "Classes/Scenes/SelectLayer.h"
#include "Classes/Scenes/SelectScene.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Menu.h"
#include "tests/Classes/Scenes/Start/StartScreensTest.h"

namespace game::test {
namespace {

// One frame size with a language. The width of 640 corresponds to the 320 units that inside()
// takes as the right edge.
struct ScreenSize {
    int width;
    int height;
    bool japanese;
};

// Every start screen builds on the reference screen and on a taller one, in both languages,
// with every picture found and everything inside the visible area.
class ScreenSizesTest : public StartScreensTest, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    // The frame size comes before the base setup, so that setup already runs with it; language and
    // saved progress are set before a test shows its first screen.
    void SetUp() override {
        setFrameSize(GetParam().width, GetParam().height);
        StartScreensTest::SetUp();
        setJapanese(GetParam().japanese);
        firstLaunchProgress();
    }
    static float visibleHeight() { return pe::Director::getInstance().getVisibleSize().height; }
    // The node's bounding box lies inside the visible area.
    static bool inside(const pe::Node* node) {
        // Both corners are converted to world space, so the offsets and scales of the parents
        // count too. The half unit of slack absorbs rounding at the edges.
        const Size2D s = node->getContentSize();
        const Point2D low = node->convertToWorldSpace(Point2D(0, 0));
        const Point2D high = node->convertToWorldSpace(Point2D(s.width, s.height));
        return low.x >= -0.5f && low.y >= -0.5f && high.x <= 320.5f &&
               high.y <= visibleHeight() + 0.5f;
    }
    // Takes a log line that mentions ".png" as a report of a missing picture. It stops at the
    // first one and puts that line in the failure message.
    bool noFrameMissing() const {
        for (const std::string& line : log_.texts()) {
            if (line.find(".png") != std::string::npos) {
                ADD_FAILURE() << line;
                return false;
            }
        }
        return true;
    }
};

TEST_P(ScreenSizesTest, TheTitleBuilds) {
    clearStages(0, 8);
    show(TitleScene::scene());
    auto* title = screen<TitleScene>(kSceneTagTitle);
    ASSERT_NE(title, nullptr);
    for (int tag : {TitleScene::kMainMenuTag, TitleScene::kSystemMenuTag}) {
        for (const auto& item : title->getChildByTag(tag)->getChildren()) {
            EXPECT_TRUE(inside(item.get())) << "menu " << tag << " item " << item->getTag();
        }
    }
    // Compares presence with the language, so the node must exist in Japanese and must be absent
    // in English.
    EXPECT_EQ(title->getChildByTag(TitleScene::kTitleJaTag) != nullptr, GetParam().japanese);
    EXPECT_TRUE(noFrameMissing());
}

TEST_P(ScreenSizesTest, TheSelectScreenBuildsFreshAndAllCleared) {
    // The fresh tower, the last step before completion and the completed one. The screen is shown
    // anew each time because it has to be built from the changed progress.
    for (int cleared : {0, 7, 8}) {
        clearStages(0, cleared);
        show(SelectScene::createScene(0));
        auto* select = screen<SelectScene>(kSceneTagSelect);
        ASSERT_NE(select, nullptr);
        for (const auto& item : select->getStageMenu()->getChildren()) {
            EXPECT_TRUE(inside(item.get())) << "stage " << item->getTag();
        }
        EXPECT_TRUE(inside(select->getHomeMenu()->getChildren().front().get()));
        ProgressTower* tower = select->getSelectLayer()->getTower();
        ASSERT_NE(tower, nullptr);
        // At a visible height of 480 the expected values are 76, 284.25 and 314, so the last two
        // towers are already stacked from several slabs.
        EXPECT_FLOAT_EQ(tower->getTowerHeight(),
                        ProgressTower::heightFor(cleared, visibleHeight()));
        for (const auto& slab : tower->getChildren()) {
            EXPECT_LE(slab->getContentSize().height, ProgressTower::kMaxSlabHeight);
        }
        // The banner belongs to the completed state, so it is looked for only with all 8 stages
        // cleared.
        if (cleared == 8) {
            const pe::Node* banner =
                select->getSelectLayer()->getChildByTag(SelectLayer::kBannerTag);
            ASSERT_NE(banner, nullptr);
            // The lower edge may not drop below 50; the 0.01 only allows for float rounding.
            EXPECT_GE(banner->getBoundingBox().getMinY(), 50.0f - 0.01f);
        }
    }
    EXPECT_TRUE(noFrameMissing());
}

TEST_P(ScreenSizesTest, TheLockPopupAndTheLoadingScreenBuild) {
    show(SelectScene::createScene(0));
    auto* select = screen<SelectScene>(kSceneTagSelect);
    // After a first launch stage 2 is locked but can be unlocked, so this tap opens the popup
    // instead of a game.
    tapNode(select->getStageMenu()->getChildByTag(2));
    // Waits out the entry animation: the frame is then measured at rest, and the close button
    // tapped below accepts presses.
    run(0.4f);
    auto* lock = select->getChildByTag<LockLayer>(SelectScene::kLockTag);
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(inside(lock->getChildByTag(LockLayer::kFrameTag)));
    tapNode(lock->getChildByTag(LockLayer::kFrameTag)
                ->getChildByTag(LockLayer::kMenuTag)
                ->getChildByTag(LockLayer::kCloseItemTag));
    frame();
    ASSERT_EQ(select->getChildByTag(SelectScene::kLockTag), nullptr);

    // This overlay stays outside the scene and is only measured. Nothing taps its start button, so
    // it needs no delegate.
    auto loading = LoadingLayer::createWithDelegate(nullptr);
    ASSERT_NE(loading, nullptr);
    for (int tag : {LoadingLayer::kTipTag, LoadingLayer::kLabelTag}) {
        EXPECT_GE(loading->getChildByTag(tag)->getBoundingBox().getMinY(), LoadingLayer::kAdBand)
            << "tag " << tag << " keeps out of the advertisement band";
    }
    EXPECT_TRUE(noFrameMissing());
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizesTest,
                         ::testing::Values(ScreenSize{640, 960, false}, ScreenSize{640, 960, true},
                                           ScreenSize{640, 1136, false},
                                           ScreenSize{640, 1136, true}),
                         [](const ::testing::TestParamInfo<ScreenSize>& param) {
                             // Gives names such as "640x960Japanese"; the language has to be part
                             // of them because each size occurs twice and names must be unique.
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height) +
                                    (param.param.japanese ? "Japanese" : "English");
                         });

}  // namespace
}  // namespace game::test
