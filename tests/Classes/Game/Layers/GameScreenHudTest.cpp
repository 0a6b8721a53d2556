// The game screen's HUD as the player sees it: the meter's two colours on each stage, and the
// Extreme mode's blinking fast-forward icon beside the pause button.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/Hud/MeterSprite.h"
#include "Classes/Game/Layers/Hud/ProgressNode.h"
#include "Engine/Base/Rgb8.h"
#include "tests/Classes/Game/Layers/GameScreenFixture.h"

namespace game::test {
namespace {

std::string text(const Rgb8& c) {
    char out[24];
    std::snprintf(out, sizeof out, "(%d, %d, %d)", c.r, c.g, c.b);
    return out;
}

constexpr Rgb8 kWhite{255, 255, 255};
constexpr Rgb8 kGrey{137, 137, 137};
constexpr Rgb8 kOrange{243, 152, 0};
constexpr Rgb8 kGreen{142, 195, 31};

struct MeterCase {
    int stage;
    Rgb8 back;
    Rgb8 bar;
};

class MeterColours : public GameScreenTest, public testing::WithParamInterface<MeterCase> {};

TEST_P(MeterColours, FollowTheStage) {
    const MeterCase& c = GetParam();
    GameScene* screen = open(c.stage);
    ASSERT_NE(screen, nullptr);
    const auto* progress = screen->getChildByTag<ProgressNode>(GameScene::kProgressTag);
    ASSERT_NE(progress, nullptr);
    const auto* meter = progress->getChildByTag<MeterSprite>(ProgressNode::kMeterTag);
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(meter->getProgress(), nullptr);
    EXPECT_EQ(text(meter->getColor()), text(c.back));
    EXPECT_EQ(text(meter->getProgress()->getSprite()->getColor()), text(c.bar));
}

INSTANTIATE_TEST_SUITE_P(Stages, MeterColours,
                         testing::Values(MeterCase{1, kGrey, kOrange}, MeterCase{2, kGrey, kGreen},
                                         MeterCase{3, kGrey, kOrange}, MeterCase{4, kGrey, kOrange},
                                         MeterCase{5, kWhite, kOrange},
                                         MeterCase{6, kGrey, kOrange}, MeterCase{7, kGrey, kGreen},
                                         MeterCase{8, kGrey, kOrange}),
                         [](const testing::TestParamInfo<MeterCase>& p) {
                             return "Stage" + std::to_string(p.param.stage);
                         });

// The children of `screen` showing the fast-forward icon.
std::vector<const pe::Node*> fastForwardIcons(const GameScene* screen) {
    std::vector<const pe::Node*> icons;
    for (const auto& child : screen->getChildren()) {
        if (showsSpriteFrame(child.get(), "main_icon_fast_forward.png")) {
            icons.push_back(child.get());
        }
    }
    return icons;
}

TEST_F(GameScreenTest, OnlyTheExtremeModeShowsTheFastForwardIcon) {
    EXPECT_TRUE(fastForwardIcons(open(1, 0)).empty());
    GameScene* screen = open(1, 1);
    const auto icons = fastForwardIcons(screen);
    ASSERT_EQ(icons.size(), 1u);
    const pe::Node* icon = icons.front();
    // Its top-left corner just right of the pause button, level with the button's top.
    EXPECT_FLOAT_EQ(icon->getAnchorPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(icon->getAnchorPoint().y, 1.0f);
    EXPECT_FLOAT_EQ(icon->getPositionX(), 59.0f);
    EXPECT_FLOAT_EQ(icon->getPositionY(), 480.0f - 15.0f);
    EXPECT_EQ(icon->getLocalZOrder(), 3);
    EXPECT_EQ(icon->getTag(), pe::Node::kNoTag);
}

struct BlinkSample {
    float at;  // seconds after the screen's first frame
    float opacity;
};

// Fade out in 0.75 s eased out (rate 2), fade in in 0.75 s eased in (rate 2), 0.2 s shown,
// and again for ever: a cycle of 1.7 s.
TEST_F(GameScreenTest, TheFastForwardIconBlinksForEver) {
    GameScene* screen = open(1, 1);
    const auto icons = fastForwardIcons(screen);
    ASSERT_EQ(icons.size(), 1u);
    const pe::Node* icon = icons.front();
    // On whole frames of 1/60 s.
    const BlinkSample samples[] = {
        {0.4f, 68.8f},          // out: 255 (1 - sqrt(0.4 / 0.75))
        {0.75f + 0.4f, 72.5f},  // in: 255 (0.4 / 0.75)^2
        {1.6f, 255.0f},         // the pause
        {1.75f, 189.2f},        // 0.05 s into the second cycle
        {3.4f + 0.4f, 68.8f},   // the third cycle
    };
    float now = 0.0f;
    for (const BlinkSample& s : samples) {
        run(s.at - now);
        now = s.at;
        // The opacity is kept whole (cut toward zero).
        EXPECT_NEAR(icon->getOpacity(), s.opacity, 1.0f) << "at " << s.at << " s";
    }
}

}  // namespace
}  // namespace game::test
