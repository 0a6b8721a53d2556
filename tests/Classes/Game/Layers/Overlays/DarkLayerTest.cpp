/*
 * Checks the black overlay whose round hole closes in on a spot. DarkLayer keeps the radius and
 * the timing: scaleTo starts a closing, and repeated updateScale calls advance it and return true
 * on the update that finishes it. A MyClippingNode child holds the matching disc scale and black
 * area. The tests cover frame rates, oversized steps, ignored requests and two screen heights. One
 * test also rebuilds the blackness at single points from the vertices recorded by the null
 * renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "Classes/Game/Layers/Overlays/DarkLayer.h"
#include "Classes/Game/Layers/Overlays/MyClippingNode.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/NullRenderer.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/QuadCoverage.h"

namespace {

constexpr float kDuration = 1.5f;
constexpr float kTarget = 50.0f;
// The spot is off centre, so a hole wrongly placed at the middle of the screen would show up.
const Point2D kSpot(120.0f, 200.0f);

// The dark layer over the whole screen, as the game layer makes it.
std::unique_ptr<DarkLayer> makeDarkLayer() {
    const Size2D s = pe::Director::getInstance().getVisibleSize();
    return DarkLayer::create(Rect2D(0.0f, 0.0f, s.width, s.height), kSpot);
}

// The typed lookup gives null when the child is missing or of another class; the timing tests use
// the result without checking it.
MyClippingNode* spotNode(DarkLayer& layer) {
    return layer.getChildByTag<MyClippingNode>(DarkLayer::kSpotNodeTag);
}

class DarkLayerTest : public game::test::GameSceneTest {
  protected:
    // The sheet has to be loaded before a test makes a dark layer, so it is done here after the
    // base fixture is ready.
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("main_gameimage.plist");
    }
};

// --- timing on a 480-high screen ---

struct TimingCase {
    const char* name;
    float frameTime;
    // Updates until the hole is closed when exact (0: within one frame of 1.5 s).
    int exactUpdates;
};

void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

// The first two rates must finish on an exact update, 90 and 180. The others allow one extra
// update, because summing their rounded frame times can fall just short of 1.5 s.
const TimingCase kTimingCases[] = {
    {"SixtyHz", 1.0f / 60.0f, 90},
    {"HundredTwentyHz", 1.0f / 120.0f, 180},
    {"ThirtyHz", 1.0f / 30.0f, 0},
    {"NinetyHz", 1.0f / 90.0f, 0},
    {"HundredFortyFourHz", 1.0f / 144.0f, 0},
};

class DarkLayerTimingTest : public DarkLayerTest,
                            public ::testing::WithParamInterface<TimingCase> {};

TEST_P(DarkLayerTimingTest, ClosesFrom360To50OnceInOneAndAHalfSeconds) {
    auto layer = makeDarkLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getHoleRadius(), 360.0f);
    layer->scaleTo(kDuration, kTarget);
    const float dt = GetParam().frameTime;
    int updates = 0;
    int doneAt = 0;
    int doneCount = 0;
    float previous = layer->getHoleRadius();
    // Runs five updates past the finish so that a second true result would be counted. The limit
    // of 1000 ends the loop if the hole never closes.
    while (updates < 1000 && (doneCount == 0 || updates < doneAt + 5)) {
        const bool done = layer->updateScale(dt);
        ++updates;
        if (done) {
            doneAt = updates;
            ++doneCount;
        }
        // The hole only shrinks, never below the target, and the disc draws it.
        EXPECT_LE(layer->getHoleRadius(), previous);
        EXPECT_GE(layer->getHoleRadius(), kTarget);
        previous = layer->getHoleRadius();
        // The disc is 144 wide at scale 1, so a radius of 360 needs scale 720 / 144 = 5, and the
        // target of 50 needs 100 / 144, about 0.69.
        EXPECT_FLOAT_EQ(spotNode(*layer)->getSpotScale(), layer->getHoleRadius() * 2.0f / 144.0f);
    }
    EXPECT_EQ(doneCount, 1);
    EXPECT_FLOAT_EQ(layer->getHoleRadius(), kTarget);
    EXPECT_FALSE(layer->getIsScaling());
    EXPECT_FLOAT_EQ(spotNode(*layer)->getHoleRadius(), kTarget);
    // The small subtraction keeps a quotient such as 90.00001 from being rounded up to 91.
    const int nominal = static_cast<int>(std::ceil(kDuration / dt - 1e-3f));
    if (GetParam().exactUpdates > 0) {
        EXPECT_EQ(doneAt, GetParam().exactUpdates);
        EXPECT_EQ(doneAt, nominal);
    } else {
        // At 30 Hz the nominal count is 45, so finishing on update 45 or 46 passes.
        EXPECT_GE(doneAt, nominal);
        EXPECT_LE(doneAt, nominal + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, DarkLayerTimingTest, ::testing::ValuesIn(kTimingCases),
                         [](const ::testing::TestParamInfo<TimingCase>& p) {
                             return std::string(p.param.name);
                         });

// --- frame times longer than what is left ---

struct BigStepCase {
    const char* name;
    float firstStep;
    float secondStep;
    bool firstDone;
    float radiusAfterFirst;
};

void PrintTo(const BigStepCase& c, std::ostream* os) {
    *os << c.name;
}

// In the first three cases the first step already uses up the duration, so the second must report
// nothing. In the last, the radius is about 153.33 after one second and the second step finishes.
const BigStepCase kBigStepCases[] = {
    {"WholeDurationAtOnce", 1.5f, 0.1f, true, 50.0f},
    {"MoreThanTheDuration", 2.0f, 0.1f, true, 50.0f},
    {"HugeStep", 1000.0f, 0.1f, true, 50.0f},
    // 360 - 310 x (1 / 1.5) after one second; the second step overshoots and clamps.
    {"OneSecondThenOneMore", 1.0f, 1.0f, false, 360.0f - 310.0f / 1.5f},
};

class DarkLayerBigStepTest : public DarkLayerTest,
                             public ::testing::WithParamInterface<BigStepCase> {};

TEST_P(DarkLayerBigStepTest, ClampsToTheTarget) {
    auto layer = makeDarkLayer();
    layer->scaleTo(kDuration, kTarget);
    EXPECT_EQ(layer->updateScale(GetParam().firstStep), GetParam().firstDone);
    EXPECT_NEAR(layer->getHoleRadius(), GetParam().radiusAfterFirst, 1e-3);
    // The finish is reported by exactly one of the two steps: if the first returned true, this one
    // must return false.
    EXPECT_EQ(layer->updateScale(GetParam().secondStep), !GetParam().firstDone);
    EXPECT_FLOAT_EQ(layer->getHoleRadius(), kTarget);
    // A further update after the finish returns false again, so a caller acting on true acts once.
    EXPECT_FALSE(layer->updateScale(GetParam().secondStep));
}

INSTANTIATE_TEST_SUITE_P(Steps, DarkLayerBigStepTest, ::testing::ValuesIn(kBigStepCases),
                         [](const ::testing::TestParamInfo<BigStepCase>& p) {
                             return std::string(p.param.name);
                         });

// --- requests that are ignored or done at once ---

TEST_F(DarkLayerTest, NotScalingChangesNothing) {
    auto layer = makeDarkLayer();
    EXPECT_FALSE(layer->updateScale(0.5f));
    EXPECT_FLOAT_EQ(layer->getHoleRadius(), 360.0f);
    // A negative duration and a negative target are both refused: no scaling starts and the radius
    // keeps its starting 360.
    layer->scaleTo(-1.0f, kTarget);
    layer->scaleTo(kDuration, -5.0f);
    EXPECT_FALSE(layer->getIsScaling());
    EXPECT_FALSE(layer->updateScale(0.5f));
    EXPECT_FLOAT_EQ(layer->getHoleRadius(), 360.0f);
}

TEST_F(DarkLayerTest, TargetAtTheRadiusOrZeroDurationIsDoneOnTheNextUpdate) {
    auto same = makeDarkLayer();
    // There is nothing to shrink here, yet the finish must still be reported, or a caller waiting
    // for true would wait forever.
    same->scaleTo(kDuration, 360.0f);
    EXPECT_TRUE(same->updateScale(1.0f / 60.0f));
    EXPECT_FLOAT_EQ(same->getHoleRadius(), 360.0f);

    auto instant = makeDarkLayer();
    // scaleTo itself reports nothing; the jump to 50 is seen through the next updateScale, which
    // also has to refresh the disc scale.
    instant->scaleTo(0.0f, kTarget);
    EXPECT_TRUE(instant->updateScale(1.0f / 60.0f));
    EXPECT_FLOAT_EQ(instant->getHoleRadius(), kTarget);
    EXPECT_FLOAT_EQ(spotNode(*instant)->getSpotScale(), kTarget * 2.0f / 144.0f);
}

// --- what it draws, by screen height ---

struct ScreenCase {
    const char* name;
    int frameHeight;  // pixels at 640 wide
    float height;     // visible design units
    float blackExtra;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// A 640-pixel width shows 320 units, two pixels a unit, so 960 and 1136 pixels give heights of 480
// and 568. On the short screen the black area reaches 70 higher, to 550; on the tall one it ends
// at 568.
const ScreenCase kScreenCases[] = {
    {"Short480", 960, 480.0f, 70.0f},
    {"Tall568", 1136, 568.0f, 0.0f},
};

class DarkLayerScreenTest : public DarkLayerTest, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        // The frame size is set before the base SetUp, so the fixture starts with this case's
        // screen.
        setFrameSize(640, GetParam().frameHeight);
        DarkLayerTest::SetUp();
    }
};

TEST_P(DarkLayerScreenTest, HoleAroundTheSpotOverALightDimming) {
    const float h = GetParam().height;
    ASSERT_FLOAT_EQ(pe::Director::getInstance().getVisibleSize().height, h);
    auto layer = makeDarkLayer();
    EXPECT_FLOAT_EQ(layer->getHoleRadius(), 0.75f * h);
    // The layer starts with a single spot, listed by its node's tag.
    EXPECT_EQ(layer->getSpotTags(), std::vector<int>{DarkLayer::kSpotNodeTag});

    auto* dim = layer->getChildByTag<pe::LayerColor>(DarkLayer::kDimTag);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getLocalZOrder(), 0);
    EXPECT_EQ(dim->getOpacity(), 35);
    EXPECT_EQ(dim->getColor(), Rgb8(0, 0, 0));
    EXPECT_EQ(dim->getContentSize(), Size2D(320.0f, h));

    MyClippingNode* node = spotNode(*layer);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getLocalZOrder(), DarkLayer::kSpotNodeTag);
    EXPECT_EQ(node->getBlackArea(), Rect2D(0.0f, 0.0f, 320.0f, h + GetParam().blackExtra));
    EXPECT_EQ(node->getSpot(), kSpot);
    // The hole spans 1.5 x the visible height; as a 144-wide disc, that scale.
    EXPECT_FLOAT_EQ(node->getHoleRadius(), 0.75f * h);
    // At 480 this is 720 / 144 = 5, and at 568 it is 852 / 144, about 5.92.
    EXPECT_FLOAT_EQ(node->getSpotScale(), 2.0f * 0.75f * h / 144.0f);
}

// What a player sees: drawn over the screen, black everywhere but the hole at the spot, a
// light dimming inside it, all in the one untextured batch (no off-screen pass).
TEST_P(DarkLayerScreenTest, DrawsBlackWithAHoleInOneBatch) {
    const float h = GetParam().height;
    DarkLayer* layer = scene()->addChild(makeDarkLayer());
    // The closing is stopped part way so that the hole's edge lies on the screen and can be
    // sampled from both sides.
    layer->scaleTo(kDuration, kTarget);
    layer->updateScale(1.0f);  // radius 360 - 310 / 1.5 at 480, 426 - 376 / 1.5 at 568
    const float radius = layer->getHoleRadius();
    ASSERT_LT(radius, 0.75f * h);
    // Earlier drawing is dropped from the record, so the batch count below belongs to this one
    // frame.
    renderer_->clearRecord();
    frame();
    ASSERT_EQ(renderer_->getBatches().size(), 1u);
    const pe::NullRenderer::Batch& batch = renderer_->getBatches().front();
    EXPECT_EQ(batch.texture, nullptr);
    EXPECT_EQ(batch.target, nullptr);  // drawn on the screen itself

    // Composed over the picture: the alpha of black left at a design point (2 pixels a unit,
    // y down on the screen).
    const std::vector<pe::Vertex>& v = renderer_->getVertices();
    // Walks the vertices four at a time, one quad each, and adds up the quads covering the point.
    // Quads follow in drawing order, so the dimming and the black combine as on screen. The spot
    // (120, 200) on the 480 screen becomes pixel (240, 560).
    auto blackAt = [&](float x, float y) {
        const Point2D pixel(2.0f * x, 2.0f * (h - y));
        game::test::Coverage c;
        for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
            Point2D pos[4];
            float alpha[4];
            for (int i = 0; i < 4; ++i) {
                pos[i] = Point2D(v[q + i].x, v[q + i].y);
                alpha[i] = v[q + i].color.a / 255.0f;
                EXPECT_EQ(v[q + i].color.r + v[q + i].color.g + v[q + i].color.b, 0);
            }
            game::test::addQuadAt(c, pos, alpha, pixel);
        }
        return c.alpha;
    };
    // Inside the hole the dimming layer alone remains, at an opacity of 35 out of 255, about
    // 0.137.
    const float dim = 35.0f / 255.0f;
    EXPECT_NEAR(blackAt(kSpot.x, kSpot.y), dim, 1e-3f);
    // The samples stay 2 units away from the edge on either side, which keeps them out of its soft
    // band.
    EXPECT_NEAR(blackAt(kSpot.x + radius - 2.0f, kSpot.y), dim, 1e-3f);
    EXPECT_NEAR(blackAt(kSpot.x, kSpot.y + radius - 2.0f), dim, 1e-3f);
    EXPECT_NEAR(blackAt(kSpot.x + radius + 2.0f, kSpot.y), 1.0f, 1e-3f);
    // This diagonal point is about 1.13 radii from the spot: outside the circle but inside its
    // bounding square, so a square hole would fail here.
    EXPECT_NEAR(blackAt(kSpot.x + 0.8f * radius, kSpot.y - 0.8f * radius), 1.0f, 1e-3f);
    // Two opposite screen corners, half a unit in, show that the black reaches the borders.
    EXPECT_NEAR(blackAt(0.5f, h - 0.5f), 1.0f, 1e-3f);
    EXPECT_NEAR(blackAt(319.5f, 0.5f), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, DarkLayerScreenTest, ::testing::ValuesIn(kScreenCases),
                         [](const ::testing::TestParamInfo<ScreenCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(DarkLayerTest, RingOffsetIsTakenFromTheRadius) {
    auto node = MyClippingNode::create(Rect2D(0.0f, 0.0f, 320.0f, 480.0f), kSpot, 10.0f);
    ASSERT_NE(node, nullptr);
    // The starting hole is as wide as the area is high, less the offset of 10 on both sides: 460 /
    // 144.
    EXPECT_FLOAT_EQ(node->getSpotScale(), (480.0f - 20.0f) / 144.0f);
    node->updateSpotRadius(100.0f);
    // A radius of 100 less the offset of 10 leaves 90, so the disc scale is 180 / 144 = 1.25.
    EXPECT_FLOAT_EQ(node->getSpotScale(), 90.0f * 2.0f / 144.0f);
    EXPECT_FLOAT_EQ(node->getHoleRadius(), 90.0f);
    // An offset larger than the radius leaves no hole rather than a negative one.
    node->updateSpotRadius(5.0f);
    EXPECT_FLOAT_EQ(node->getHoleRadius(), 0.0f);
}

}  // namespace
