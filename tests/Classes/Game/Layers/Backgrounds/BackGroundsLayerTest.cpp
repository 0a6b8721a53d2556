/*
 * Checks the scenery behind the game at two levels. The parameterized tests build a single
 * BackLayer and find its parts by tag, comparing colours, positions and draw order with a table of
 * looks, and out-of-range looks with their clamped neighbours. The BackGroundsChange tests put a
 * whole BackGroundsLayer in a running scene, where tag 1 is the scenery shown and tag 2 the one
 * pending. A change runs setNextLayer, then moveLayers with a falling x, until the pending layer
 * takes over tag 1 and the next change can start.
 */
#include <ostream>
#include <string>

#include "Classes/Game/Layers/Backgrounds/BackGroundsLayer.h"
#include "Classes/Game/Layers/Backgrounds/BackLayer.h"
#include "Classes/Game/Layers/Backgrounds/CloudsLayer.h"
#include "Classes/Game/Layers/Backgrounds/MountainsLayer.h"
#include "Classes/Game/Layers/Backgrounds/StarsLayer.h"
#include "Engine/Scene/Sprite.h"
#include "tests/Classes/Game/Layers/Backgrounds/BackgroundsTest.h"
#include "tests/support/LogCapture.h"

namespace game::test {
namespace {

using Tag = BackLayer::Tag;

// The lookup result is used unchecked, so the layer passed in must have a backdrop.
Rgb8 backdropColor(const BackLayer& back) {
    return back.getChildByTag<pe::Sprite>(Tag::kBackdropTag)->getColor();
}
const MountainsLayer* mountainsOf(const BackLayer& back) {
    return back.getChildByTag<MountainsLayer>(Tag::kMountainsTag);
}

// Each look's scenery: backdrop and mountain tints, and stars or clouds.
struct LookCase {
    int look;
    Rgb8 backdrop;
    Rgb8 mountains;
    // False means clouds must be there instead: a look has one or the other.
    bool stars;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of LookCase; without it a failure would show raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << "look " << c.look;
}

class BackLayerLook : public BackgroundsTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(BackLayerLook, BuildsTheSceneryOfTheLook) {
    const LookCase& c = GetParam();
    // Capturing starts before create, so anything logged while building is seen. A look in range
    // must log nothing.
    LogCapture log;
    auto back = BackLayer::create(c.look);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(log.entries().empty());

    auto* backdrop = back->getChildByTag<pe::Sprite>(Tag::kBackdropTag);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getColor(), c.backdrop);
    EXPECT_EQ(backdrop->getAnchorPoint(), Point2D(0, 0));
    EXPECT_EQ(backdrop->getPosition(), Point2D(0, 0));
    ASSERT_NE(backdrop->getSpriteFrame(), nullptr);

    const MountainsLayer* mountains = mountainsOf(*back);
    ASSERT_NE(mountains, nullptr);
    // The layer's stored tint and the sprites' own colours are checked separately, since one could
    // be right without the other.
    EXPECT_EQ(mountains->getTint(), c.mountains);
    EXPECT_FLOAT_EQ(mountains->getBaseY(), 143.0f);
    for (const pe::Sprite* m : mountains->getMountains()) {
        EXPECT_EQ(m->getColor(), c.mountains);
        EXPECT_FLOAT_EQ(m->getPositionY(), 143.0f);
    }

    auto* stars = back->getChildByTag<StarsLayer>(Tag::kStarsTag);
    auto* clouds = back->getChildByTag<CloudsLayer>(Tag::kCloudsTag);
    // Both directions are tested: look 1 must have stars and no clouds, look 0 clouds and no
    // stars.
    EXPECT_EQ(stars != nullptr, c.stars);
    EXPECT_EQ(clouds != nullptr, !c.stars);
    if (stars != nullptr) {
        EXPECT_FLOAT_EQ(stars->getMinY(), 300.0f);
    }
    if (clouds != nullptr) {
        EXPECT_FLOAT_EQ(clouds->getMinY(), 248.0f);
    }

    auto* sea = back->getChildByTag<pe::Sprite>(Tag::kSeaTag);
    ASSERT_NE(sea, nullptr);
    // Anchored at its bottom centre and placed at x 160, the sea is centred on the 320-unit width.
    EXPECT_EQ(sea->getAnchorPoint(), Point2D(0.5f, 0));
    EXPECT_EQ(sea->getPosition(), Point2D(160, 0));
    // Every child's z-order is its tag, so the sea covers the mountains' feet.
    for (const auto& child : back->getChildren()) {
        EXPECT_EQ(child->getLocalZOrder(), child->getTag());
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, BackLayerLook,
                         ::testing::Values(LookCase{0, {108, 192, 216}, {64, 146, 142}, false},
                                           LookCase{1, {29, 43, 105}, {21, 32, 65}, true},
                                           LookCase{2, {248, 182, 43}, {203, 124, 19}, false},
                                           LookCase{3, {195, 13, 35}, {122, 23, 28}, true},
                                           LookCase{4, {137, 137, 137}, {89, 86, 86}, false}),
                         [](const ::testing::TestParamInfo<LookCase>& p) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // the names must be unique within the suite.
                             return "Look" + std::to_string(p.param.look);
                         });

// A look out of range (a broken stage file) is clamped into 0..4, with one log line.
struct ClampCase {
    const char* name;
    int look;
    int shown;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

class BackLayerClamp : public BackgroundsTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(BackLayerClamp, ShowsTheNearestLookAndLogsOnce) {
    const ClampCase& c = GetParam();
    LogCapture log;
    auto back = BackLayer::create(c.look);
    ASSERT_NE(back, nullptr);
    auto expected = BackLayer::create(c.shown);
    // The reference layer is built before this count, so one entry shows both that the clamped
    // look logged once and that the valid one logged nothing.
    EXPECT_EQ(log.entries().size(), 1u);
    // The message must carry the look that was asked for, such as 99, not the 4 it was clamped to.
    EXPECT_TRUE(log.contains("background look " + std::to_string(c.look)));
    EXPECT_EQ(backdropColor(*back), backdropColor(*expected));
    EXPECT_EQ(mountainsOf(*back)->getTint(), mountainsOf(*expected)->getTint());
}

// The first two cases are the nearest values outside 0..4; the others lie far out on each side.
INSTANTIATE_TEST_SUITE_P(Looks, BackLayerClamp,
                         ::testing::Values(ClampCase{"MinusOne", -1, 0}, ClampCase{"Five", 5, 4},
                                           ClampCase{"Large", 99, 4},
                                           ClampCase{"VeryNegative", -2147483647, 0}),
                         [](const ::testing::TestParamInfo<ClampCase>& p) {
                             return std::string(p.param.name);
                         });

// The whole layer: a change of look from pending to replaced.
class BackGroundsChange : public BackgroundsTest {
  protected:
    void SetUp() override {
        BackgroundsTest::SetUp();
        auto made = BackGroundsLayer::create(0);
        // A fatal failure in SetUp keeps the test body from running, so tests can use layer
        // unchecked.
        ASSERT_NE(made, nullptr);
        // The scene takes ownership here; layer is only a borrowed pointer.
        layer = scene()->addChild(std::move(made), 1, 1);
        first = current();
    }
    // Looked up anew on each call, so the result follows the tag when a change completes.
    BackLayer* current() const { return layer->getChildByTag<BackLayer>(1); }
    BackLayer* incoming() const { return layer->getChildByTag<BackLayer>(2); }

    BackGroundsLayer* layer = nullptr;
    // The scenery from SetUp. It stops being a child once a change completes, so compare against
    // it only before that.
    BackLayer* first = nullptr;
};

TEST_F(BackGroundsChange, StartsWithTheFirstLookAtTheLeftEdge) {
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(first->getPosition(), Point2D(0, 0));
    EXPECT_EQ(first->getLocalZOrder(), 1);
    // The parentheses keep the preprocessor from splitting the braced colour at its commas into
    // extra macro arguments.
    EXPECT_EQ(backdropColor(*first), (Rgb8{108, 192, 216}));
}

TEST_F(BackGroundsChange, TheNextSceneryWaitsOffTheRightEdgeAndASecondIsIgnored) {
    layer->setNextLayer(3);
    BackLayer* next = incoming();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getPosition(), Point2D(320, 0));
    EXPECT_EQ(next->getLocalZOrder(), 2);
    EXPECT_EQ(backdropColor(*next), (Rgb8{195, 13, 35}));
    layer->setNextLayer(2);
    EXPECT_EQ(incoming(), next);
    // The colour is checked as well as the pointer, as a rebuilt layer could reuse the same
    // address.
    EXPECT_EQ(backdropColor(*incoming()), (Rgb8{195, 13, 35}));
    EXPECT_EQ(layer->getChildrenCount(), 2u);
}

// moveLayers(x) with a change pending: x above 320 leaves it, x in (0, 320] places its left
// edge there, x at or below 0 completes the change.
struct MoveCase {
    const char* name;
    float x;
    bool replaced;
    float incomingX;  // when not replaced
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class BackGroundsMove : public BackGroundsChange, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BackGroundsMove, PlacesOrCompletesTheIncomingScenery) {
    const MoveCase& c = GetParam();
    layer->setNextLayer(1);
    BackLayer* next = incoming();
    layer->moveLayers(c.x);
    if (c.replaced) {
        EXPECT_EQ(layer->getChildrenCount(), 1u);
        EXPECT_EQ(current(), next);
        EXPECT_EQ(incoming(), nullptr);
        // The z-order drops from 2 to 1 on taking over, so the next incoming scenery can again be
        // drawn above it.
        EXPECT_EQ(next->getLocalZOrder(), 1);
        EXPECT_EQ(backdropColor(*current()), (Rgb8{29, 43, 105}));
    } else {
        EXPECT_EQ(current(), first);
        EXPECT_EQ(incoming(), next);
        EXPECT_FLOAT_EQ(next->getPositionX(), c.incomingX);
    }
}

// The cases sit on both limits: 320 still places the layer, 0.5 keeps the change pending, and 0
// completes it.
INSTANTIATE_TEST_SUITE_P(Distances, BackGroundsMove,
                         ::testing::Values(MoveCase{"Beyond", 400.0f, false, 320.0f},
                                           MoveCase{"RightEdge", 320.0f, false, 320.0f},
                                           MoveCase{"Middle", 150.0f, false, 150.0f},
                                           MoveCase{"JustIn", 0.5f, false, 0.5f},
                                           MoveCase{"LeftEdge", 0.0f, true, 0.0f},
                                           MoveCase{"PastLeftEdge", -5.0f, true, 0.0f}),
                         [](const ::testing::TestParamInfo<MoveCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(BackGroundsChange, MoveLayersWithoutAPendingChangeDoesNothing) {
    for (float x : {400.0f, 150.0f, 0.0f, -10.0f}) {
        layer->moveLayers(x);
        EXPECT_EQ(layer->getChildrenCount(), 1u);
        EXPECT_EQ(current(), first);
        EXPECT_EQ(first->getPosition(), Point2D(0, 0));
    }
    // Called directly with nothing pending, it must keep the only scenery there is.
    layer->replaceFirstLayer();
    EXPECT_EQ(current(), first);
}

TEST_F(BackGroundsChange, AfterAChangeAnotherCanBegin) {
    layer->setNextLayer(2);
    // Completing the first change frees tag 2; otherwise the request for look 4 would be ignored.
    layer->moveLayers(0.0f);
    layer->setNextLayer(4);
    ASSERT_NE(incoming(), nullptr);
    EXPECT_EQ(backdropColor(*incoming()), (Rgb8{137, 137, 137}));
    layer->moveLayers(0.0f);
    EXPECT_EQ(backdropColor(*current()), (Rgb8{137, 137, 137}));
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

// The current scenery drifts; the incoming one's parts only shift once it is on screen.
TEST_F(BackGroundsChange, TheIncomingSceneryShiftsSlowlyOnceOnScreen) {
    layer->setNextLayer(2);
    BackLayer* next = incoming();
    // The incoming scenery still waits at x 320, so only the current one moves: 100 units per
    // second for 0.5 s is 50 to the left.
    layer->update(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(mountainsOf(*first)->getPositionX(), -50.0f);
    EXPECT_FLOAT_EQ(mountainsOf(*next)->getPositionX(), 0.0f);

    // At 200 the incoming scenery is on screen, so the same step now shifts its mountains right by
    // 80 * 0.5 = 40 and its clouds by 60 * 0.5 = 30.
    layer->moveLayers(200.0f);
    layer->update(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(mountainsOf(*first)->getPositionX(), -100.0f);
    EXPECT_FLOAT_EQ(mountainsOf(*next)->getPositionX(), 40.0f);
    EXPECT_FLOAT_EQ(next->getChildByTag<CloudsLayer>(Tag::kCloudsTag)->getPositionX(), 30.0f);
    // Three is the number of clouds a new layer starts with, so shifting added and released none.
    EXPECT_EQ(next->getChildByTag<CloudsLayer>(Tag::kCloudsTag)->getClouds().size(), 3u)
        << "the incoming scenery spawned";
}

}  // namespace
}  // namespace game::test
