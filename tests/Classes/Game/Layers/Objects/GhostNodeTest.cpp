/*
 * Checks the ghost node, whose type number decides how many sprites it gets and which calls affect
 * it. Types 0, 1 and 11 get one sprite, 21 to 23 get one sprite for each angle in the record, and
 * the other types tested get none. The tests then drive a built node with later records: turn
 * places sprites around the centre, drift moves the node itself, and hide and show switch a type
 * 11 ghost between blinking, hidden and steady. Tests that need time to pass add the node to the
 * scene first.
 */
#include "Classes/Game/Layers/Objects/GhostNode.h"

#include <cmath>
#include <numbers>
#include <ostream>

#include "Classes/Game/Manager/TrigonManager.h"
#include "tests/Classes/Game/Layers/Objects/ObjectsTestSupport.h"

namespace {

// Builds a record with a fixed position; angles are in degrees. The defaults suit the types that
// have no ring.
GhostData ghostOf(int type, std::vector<float> angles = {}, float radius = 0.0f) {
    GhostData g;
    g.position = Point2D(300.0f, 250.0f);
    g.type = type;
    g.angles = std::move(angles);
    g.radius = radius;
    return g;
}

float cosDeg(double degrees) {
    return static_cast<float>(std::cos(degrees * std::numbers::pi / 180.0));
}
float sinDeg(double degrees) {
    return static_cast<float>(std::sin(degrees * std::numbers::pi / 180.0));
}

struct TypeCase {
    std::string name;
    int type;
    std::size_t sprites;  // with three angles in the record
    bool blinks;
};

std::ostream& operator<<(std::ostream& os, const TypeCase& c) {
    return os << c.name;
}

// Every case is built with the same three angles, so a count of 1 shows that the type ignores
// them. An unknown type still yields a node that reports its type, just without sprites.
const TypeCase kTypeCases[] = {
    {"Still", 0, 1, false},     {"Drifting", 1, 1, false},   {"Hiding", 11, 1, true},
    {"Ring21", 21, 3, false},   {"Ring22", 22, 3, false},    {"Ring23", 23, 3, false},
    {"Unknown2", 2, 0, false},  {"Unknown12", 12, 0, false}, {"Unknown24", 24, 0, false},
    {"Negative", -1, 0, false},
};

class GhostLooks : public objects_test::ObjectsTest,
                   public ::testing::WithParamInterface<TypeCase> {};

TEST_P(GhostLooks, SpritesByType) {
    const TypeCase& c = GetParam();
    auto node = GhostNode::create(ghostOf(c.type, {0.0f, 120.0f, 240.0f}, 30.0f));
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getType(), c.type);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 0.0f);
    EXPECT_FLOAT_EQ(node->getAnchorPoint().x, 0.5f);
    ASSERT_EQ(node->getGhostSprites().size(), c.sprites);
    EXPECT_EQ(node->getChildrenCount(), c.sprites);
    for (const pe::Sprite* s : node->getGhostSprites()) {
        EXPECT_EQ(objects_test::frameOf(*s, {"main_enemy_4.png"}), "main_enemy_4.png");
        EXPECT_FLOAT_EQ(s->getAnchorPoint().x, 0.5f);
    }
    EXPECT_EQ(node->isCascadeOpacityEnabled(), c.blinks);
    // The blink is a single action on the node itself; the other types start with none.
    EXPECT_EQ(node->getNumberOfRunningActions(), c.blinks ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, GhostLooks, ::testing::ValuesIn(kTypeCases),
                         [](const auto& p) { return p.param.name; });

class GhostNodeTest : public objects_test::ObjectsTest {};

TEST_F(GhostNodeTest, ARingStartsOnWholeDegreesAndTurnsByTheRecord) {
    auto node = GhostNode::create(ghostOf(21, {0.0f, 90.7f, 180.0f}, 40.0f));
    ASSERT_TRUE(node);
    const auto& sprites = node->getGhostSprites();
    ASSERT_EQ(sprites.size(), 3u);
    // The fraction is dropped, not rounded: 90.7 is placed as 90. With a radius of 40 the exact
    // angle would put x near -0.49 instead of 0, far outside the tolerance.
    const double whole[] = {0.0, 90.0, 180.0};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(sprites[i]->getPositionX(), cosDeg(whole[i]) * 40.0f, 1e-3f) << i;
        EXPECT_NEAR(sprites[i]->getPositionY(), sinDeg(whole[i]) * 40.0f, 1e-3f) << i;
    }
    // The turn hands the record's angles to the game's table as they are.
    GhostData turned = ghostOf(21, {45.9f, 135.2f, 300.0f}, 40.0f);
    node->turn(turned);
    const TrigonManager* trigon = TrigonManager::getInstance();
    for (std::size_t i = 0; i < 3; ++i) {
        const float a = turned.angles[i];
        EXPECT_FLOAT_EQ(sprites[i]->getPositionX(), trigon->cos(a) * 40.0f) << i;
        EXPECT_FLOAT_EQ(sprites[i]->getPositionY(), trigon->sin(a) * 40.0f) << i;
        // The table works in whole degrees as well, so 45.9 lands where 45 does, at x = 28.28.
        EXPECT_NEAR(sprites[i]->getPositionX(), cosDeg(std::trunc(a)) * 40.0f, 1e-3f) << i;
    }
}

struct MismatchCase {
    std::string name;
    std::vector<float> angles;  // given to turn() on a ring built with three
};

std::ostream& operator<<(std::ostream& os, const MismatchCase& c) {
    return os << c.name;
}

// These angles are whole degrees, so the expected positions below need no truncation.
const MismatchCase kMismatchCases[] = {
    {"MoreAnglesThanSprites", {10.0f, 20.0f, 30.0f, 40.0f, 50.0f}},
    {"FewerAnglesThanSprites", {10.0f}},
    {"NoAngles", {}},
};

class GhostRingMismatch : public objects_test::ObjectsTest,
                          public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(GhostRingMismatch, MovesTheSpritesBothListsHaveAndLogsOnce) {
    const MismatchCase& c = GetParam();
    auto node = GhostNode::create(ghostOf(22, {0.0f, 120.0f, 240.0f}, 30.0f));
    ASSERT_TRUE(node);
    const auto& sprites = node->getGhostSprites();
    // Positions are copied out first because turn moves these same sprites.
    std::vector<Point2D> before;
    for (const pe::Sprite* s : sprites) {
        before.push_back(s->getPosition());
    }
    LogCapture log;
    GhostData turned = ghostOf(22, c.angles, 30.0f);
    node->turn(turned);
    // The repeat has the same mismatch and must not add a second log line, so a call on every
    // frame can't flood the log.
    node->turn(turned);
    EXPECT_EQ(log.entries().size(), 1u);
    // Sprites and angles are paired by index up to the shorter list. Five angles move all three
    // sprites and drop the last two; one angle moves the first sprite and leaves the others where
    // they were.
    const std::size_t moved = std::min(c.angles.size(), sprites.size());
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        if (i < moved) {
            EXPECT_NEAR(sprites[i]->getPositionX(), cosDeg(c.angles[i]) * 30.0f, 1e-3f) << i;
        } else {
            EXPECT_FLOAT_EQ(sprites[i]->getPositionX(), before[i].x) << i;
            EXPECT_FLOAT_EQ(sprites[i]->getPositionY(), before[i].y) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GhostRingMismatch, ::testing::ValuesIn(kMismatchCases),
                         [](const auto& p) { return p.param.name; });

TEST_F(GhostNodeTest, TurningAStillGhostWithAnglesTouchesOnlyItsOneSprite) {
    auto node = GhostNode::create(ghostOf(0));
    ASSERT_TRUE(node);
    LogCapture log;
    // turn doesn't look for a ring type: the first angle, 90 degrees at radius 10, puts the sprite
    // at y = 10. The second angle has no sprite, which accounts for the one log line.
    node->turn(ghostOf(0, {90.0f, 180.0f}, 10.0f));
    ASSERT_EQ(node->getGhostSprites().size(), 1u);
    EXPECT_NEAR(node->getGhostSprites()[0]->getPositionY(), 10.0f, 1e-3f);
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(GhostNodeTest, DriftMovesTheNodeToTheCurrentPosition) {
    auto node = GhostNode::create(ghostOf(1));
    ASSERT_TRUE(node);
    node->setPosition(300.0f, 250.0f);
    GhostData g = ghostOf(1);
    g.currentX = 287.5f;
    g.currentY = 263.25f;
    node->drift(g);
    EXPECT_FLOAT_EQ(node->getPositionX(), 287.5f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 263.25f);
}

TEST_F(GhostNodeTest, AHidingGhostBlinksUntilHiddenAndIsSteadyWhenShown) {
    GhostNode* node = scene()->addChild(GhostNode::create(ghostOf(11)));
    ASSERT_NE(node, nullptr);
    run(0.25f);
    // The values fit a straight fade from 255 down to 51 in half a second and back up again: 153
    // is the midpoint, met once on the way down and once on the way up.
    EXPECT_NEAR(node->getOpacity(), 153, 1);
    run(0.25f);
    EXPECT_NEAR(node->getOpacity(), 51, 1);
    run(0.25f);
    EXPECT_NEAR(node->getOpacity(), 153, 1);
    // The child shows the node's opacity.
    EXPECT_EQ(node->getGhostSprites()[0]->getOpacity(), 255);
    EXPECT_TRUE(node->isCascadeOpacityEnabled());

    node->hide();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Showing again does not restart the blink: the ghost comes back at a fixed 204, and a further
    // second of running leaves it there.
    node->show();
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 204);
    run(1.0f);
    EXPECT_EQ(node->getOpacity(), 204);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

struct BlinkCase {
    std::string name;
    int type;
    bool hideFirst;  // hide before the call under test
    bool callShow;   // else hide
    bool visibleAfter;
    bool blinkingAfter;
};

std::ostream& operator<<(std::ostream& os, const BlinkCase& c) {
    return os << c.name;
}

// Only type 11 reacts, and only when the call changes its state. Showing a ghost that is already
// visible must leave its blink running, while showing a hidden one brings it back steady.
const BlinkCase kBlinkCases[] = {
    {"HideVisibleHiding", 11, false, false, false, false},
    {"ShowVisibleHidingKeepsBlinking", 11, false, true, true, true},
    {"HideHiddenHidingChangesNothing", 11, true, false, false, false},
    {"ShowHiddenHiding", 11, true, true, true, false},
    {"HideStillIgnored", 0, false, false, true, false},
    {"HideRingIgnored", 21, false, false, true, false},
    {"ShowDriftingIgnored", 1, false, true, true, false},
};

class GhostBlink : public objects_test::ObjectsTest,
                   public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(GhostBlink, HideAndShowOnlyActOnAHidingGhostInTheOtherState) {
    const BlinkCase& c = GetParam();
    GhostNode* node = scene()->addChild(GhostNode::create(ghostOf(c.type, {0.0f}, 10.0f)));
    ASSERT_NE(node, nullptr);
    // Lets the blink move off its starting value, to about 214, so that a wrongly applied show,
    // which sets 204, would be noticed.
    run(0.1f);
    if (c.hideFirst) {
        node->hide();
    }
    const std::uint8_t opacityBefore = node->getOpacity();
    if (c.callShow) {
        node->show();
    } else {
        node->hide();
    }
    EXPECT_EQ(node->isVisible(), c.visibleAfter);
    EXPECT_EQ(node->getNumberOfRunningActions(), c.blinkingAfter ? 1u : 0u);
    // True for the calls that must do nothing: other types, show without a prior hide, and hide
    // after a prior hide. For example, ShowHiddenHiding has both flags true, so the comparison is
    // false and the opacity is free to change.
    if (c.type != 11 || (c.callShow == !c.hideFirst)) {
        EXPECT_EQ(node->getOpacity(), opacityBefore);  // nothing happened
    }
}

INSTANTIATE_TEST_SUITE_P(Table, GhostBlink, ::testing::ValuesIn(kBlinkCases),
                         [](const auto& p) { return p.param.name; });

TEST_F(GhostNodeTest, LeavingTheTreeCancelsItsScheduledCallbacks) {
    GhostNode* node = scene()->addChild(GhostNode::create(ghostOf(0)));
    ASSERT_NE(node, nullptr);
    int calls = 0;
    node->schedule([&calls](float) { ++calls; }, 0.0f, "probe");
    run(0.05f);
    // Proves the callback did run while the node was in the tree; otherwise the unchanged count at
    // the end would mean nothing.
    ASSERT_GT(calls, 0);
    node->onExit();
    EXPECT_FALSE(node->isScheduled("probe"));
    // Entering again must not bring the callback back, so leaving cancels it and doesn't merely
    // pause it.
    node->onEnter();
    const int seen = calls;
    run(0.05f);
    EXPECT_EQ(calls, seen);
}

}  // namespace
