// A continue starts the runner at an area border: the progress meter shows where it is from the
// first frame, not 0 % until the runner has gone a percent further.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/Hud/ProgressNode.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Label.h"
#include "tests/support/GameSceneTest.h"

namespace {

// Opens the game screen at a chosen stage, mode and area and compares the progress meter with the
// runner's real place. The fixture loads the sheet, then open() swaps the scene and hands back the
// screen. Each parameter case takes the run's manager as the reference, checks bar and label
// against it before any touch, then taps and lets the run go on.
class ContinueProgress : public game::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("main_gameimage.plist");
    }
    // Mode and stage are passed on in the reverse of this method's own order; both are ints, so a
    // mix-up would still compile. Returns null when no scene is running, hence the caller's
    // assert.
    GameScene* open(int stage, int mode, int area) {
        pe::Director::getInstance().replaceScene(GameScene::createScene(mode, stage, true, area));
        frame();
        pe::Scene* running = pe::Director::getInstance().getRunningScene();
        return running ? running->getChildByTag<GameScene>(2) : nullptr;
    }
};

struct AreaCase {
    const char* name;
    int stage;
    int mode;
    int area;
};

class ContinueProgressAt : public ContinueProgress,
                           public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ContinueProgressAt, TheMeterShowsTheRunnersPlace) {
    const AreaCase c = GetParam();
    GameScene* screen = open(c.stage, c.mode, c.area);
    ASSERT_NE(screen, nullptr);
    const DataManager* manager = screen->getGameLayer()->getManager();
    const float expected = manager->getScrolled() / manager->getTotal() * 100.0f;
    const auto* meter = screen->getChildByTag<ProgressNode>(GameScene::kProgressTag);
    ASSERT_NE(meter, nullptr);
    std::printf("stage %d mode %d area %d: runner at %.1f %%, meter %.1f %%\n", c.stage, c.mode,
                c.area, expected, meter->getPercentage());
    // At a border the place must lie beyond 5 %, so that a meter left at 0 cannot pass the 0.1
    // tolerance below.
    if (c.area == 0) {
        EXPECT_EQ(meter->getPercentage(), 0.0f);
    } else {
        EXPECT_GT(expected, 5.0f);
    }
    EXPECT_NEAR(meter->getPercentage(), expected, 0.1f);
    const auto* label = meter->getChildByTag<pe::Label>(ProgressNode::kLabelTag);
    ASSERT_NE(label, nullptr);
    // The cast drops the fraction: a place of 37.6 % must read as 37.
    EXPECT_EQ(label->getString(), ProgressNode::percentText(static_cast<int>(expected)));
    // And it goes on from there once the run starts.
    tap(Point2D(160.0f, 240.0f));
    run(2.0f);
    // The bound is the place before the tap, so a meter that restarted from 0 at a border would
    // fail.
    EXPECT_GE(meter->getPercentage(), expected);
}

INSTANTIATE_TEST_SUITE_P(Borders, ContinueProgressAt,
                         ::testing::Values(AreaCase{"Stage1FromTheStart", 1, 0, 0},
                                           AreaCase{"Stage2Border1", 2, 0, 1},
                                           AreaCase{"Stage4Border2", 4, 0, 2},
                                           AreaCase{"Stage3ExtremeBorder1", 3, 1, 1}),
                         [](const ::testing::TestParamInfo<AreaCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
