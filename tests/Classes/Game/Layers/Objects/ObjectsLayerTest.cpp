/*
 * Checks that the objects layer turns course records into nodes, finds them again to move or
 * remove them, and keeps the pipe fronts on the face layer in step with the backs on its own.
 * Tests pass records in and read the result from the layer's children, tags and per-kind
 * registries. Most kinds are keyed by the whole-number part of their position, so a record must
 * keep its position while its current coordinates change. Two tables run the same checks over many
 * kinds and pipe directions, and a last fixture repeats the work with no sprite sheet loaded.
 */
#include "Classes/Game/Layers/Objects/ObjectsLayer.h"

#include <functional>
#include <ostream>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/Objects/BarNode.h"
#include "Classes/Game/Layers/Objects/BlockNode.h"
#include "Classes/Game/Layers/Objects/FireNode.h"
#include "Classes/Game/Layers/Objects/FlyEffectSprite.h"
#include "Classes/Game/Layers/Objects/GhostNode.h"
#include "Classes/Game/Layers/Objects/GroundNode.h"
#include "Classes/Game/Layers/Objects/JumpEffectSprite.h"
#include "Classes/Game/Layers/Objects/MissileSprite.h"
#include "Classes/Game/Layers/Objects/ObjectsFaceLayer.h"
#include "Classes/Game/Layers/Objects/SpringSprite.h"
#include "Classes/Game/Layers/Objects/TriangleNode.h"
#include "tests/Classes/Game/Layers/Objects/ObjectsTestSupport.h"

namespace {

// The objects layer and its face layer as the game layer stacks them.
class ObjectsLayerTest : public objects_test::ObjectsTest {
  protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        objects = scene()->addChild(ObjectsLayer::create(), 2, 2);
        faces = scene()->addChild(ObjectsFaceLayer::create(), 4, 4);
        // Needed before a pipe or switcher is set: the fronts reach the face layer through the
        // delegate, and without one only the backs appear.
        objects->setDelegate(faces);
    }

    // The children of the objects layer with tag `tag`.
    std::vector<pe::Node*> tagged(int tag) const {
        // The pointers are borrowed from the layer and the list is a snapshot, so ask again after
        // anything that adds or removes children.
        std::vector<pe::Node*> out;
        for (const auto& child : objects->getChildren()) {
            if (child->getTag() == tag) {
                out.push_back(child.get());
            }
        }
        return out;
    }

    ObjectsLayer* objects = nullptr;
    ObjectsFaceLayer* faces = nullptr;
};

// Puts the two pipes 53 to either side of x: for x = 800 the entrance is at 747 and the exit at
// 853. The positions do not depend on isStart, so two records that differ only in that flag name
// the same pipes.
SwitcherData switcherAt(float x, bool isStart) {
    SwitcherData s;
    s.positionX = x;
    s.isStart = isStart;
    s.entrancePosition = Point2D(x - 53.0f, 172.0f);
    s.exitPosition = Point2D(x + 53.0f, 172.0f);
    return s;
}

TEST_F(ObjectsLayerTest, AGroundStandsOnTheGroundLineWhateverItsY) {
    GroundData g;
    g.position = Point2D(200.5f, 40.0f);
    g.size = Size2D(300.0f, 60.0f);
    objects->setObject(g);
    // Grounds are keyed by x alone, cut to a whole number: 200.5 is filed under 200, while the
    // node itself keeps the fraction.
    ASSERT_EQ(objects->getGroundNodes().count(200), 1u);
    GroundNode* node = objects->getGroundNodes().at(200);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200.5f);
    // The record's y of 40 has no effect on where the node stands.
    EXPECT_FLOAT_EQ(node->getPositionY(), 118.0f);
    EXPECT_EQ(node->getTag(), 1);
    EXPECT_EQ(node->getLocalZOrder(), 1);
    // The node is 2 wider than the record's 300.
    EXPECT_FLOAT_EQ(node->getContentSize().width, 302.0f);
    // Grounds have the shadow strip: a child reaching below the node.
    bool hangsBelow = false;
    // A child's bounding box is in the node's own coordinates, so a negative y means below the
    // node's origin, wherever the ground stands.
    for (const auto& child : node->getChildren()) {
        hangsBelow = hangsBelow || child->getBoundingBox().origin.y < 0.0f;
    }
    EXPECT_TRUE(hangsBelow);
    objects->removeObject(g);
    EXPECT_TRUE(objects->getGroundNodes().empty());
    EXPECT_EQ(objects->getChildrenCount(), 0u);
    objects->removeObject(g);  // again: nothing
    EXPECT_EQ(objects->getChildrenCount(), 0u);
}

// Where each kind goes: its node type, z-order, and the node's position for a record at
// (300.7, 200.2).
struct PlacementCase {
    // Also becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    std::string name;
    std::function<void(ObjectsLayer&, const Point2D&)> set;
    std::function<void(ObjectsLayer&, const Point2D&)> remove;
    std::function<bool(const pe::Node&)> isKind;
    // Expected as the tag too, since the layer gives a node the same number for both.
    int zOrder;
    // Equals the record's position except for kinds that shift their node or draw it at a current
    // coordinate.
    Point2D shownAt;
};

// Lets a failing case print its name; the test framework would otherwise dump the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const PlacementCase& c) {
    return os << c.name;
}

// Wraps a record type in a common signature so that one table can hold different kinds. The
// position is written before fill runs, and fill adds just the fields that kind needs to show
// something, such as a count; the others keep their defaults.
template <class Record>
std::function<void(ObjectsLayer&, const Point2D&)> setter(std::function<void(Record&)> fill) {
    return [fill](ObjectsLayer& layer, const Point2D& at) {
        Record r;
        r.position = at;
        fill(r);
        layer.setObject(r);
    };
}
// Fills in nothing but the position, so a removal that succeeds shows that the other fields play
// no part in finding the node.
template <class Record>
std::function<void(ObjectsLayer&, const Point2D&)> remover() {
    return [](ObjectsLayer& layer, const Point2D& at) {
        Record r;
        r.position = at;
        layer.removeObject(r);
    };
}
// The cast also accepts classes derived from Node, so this tests for a kind and not for an exact
// type.
template <class Node>
std::function<bool(const pe::Node&)> kind() {
    return [](const pe::Node& n) { return dynamic_cast<const Node*>(&n) != nullptr; };
}
// For kinds shown as an ordinary sprite with no class of their own to test for; the picture has to
// tell them apart, as with the spike and the bomb.
bool plainSprite(const pe::Node& n, const char* frame) {
    const auto* s = dynamic_cast<const pe::Sprite*>(&n);
    return s != nullptr && objects_test::frameOf(*s, {frame}) == frame;
}

// The fractions tell cutting from rounding: this point is keyed (300, 200), where rounding would
// give (301, 200). It must stay above the table, whose entries copy it when they are initialised
// in order of definition.
const Point2D kAt(300.7f, 200.2f);

const PlacementCase kPlacementCases[] = {
    {"Bar", setter<BarData>([](BarData&) {}), remover<BarData>(), kind<BarNode>(), 2, kAt},
    {"Scaffold", setter<ScaffoldData>([](ScaffoldData&) {}), remover<ScaffoldData>(),
     kind<GroundNode>(), 2, kAt},
    {"Block", setter<BlockData>([](BlockData& b) { b.columns = 3; }), remover<BlockData>(),
     kind<BlockNode>(), 2, kAt},
    {"Triangle", setter<TriangleData>([](TriangleData& t) { t.count = 3; }),
     remover<TriangleData>(), kind<TriangleNode>(), 3, Point2D(289.7f, 190.7f)},
    {"Spike", setter<SpikeData>([](SpikeData&) {}), remover<SpikeData>(),
     [](const pe::Node& n) { return plainSprite(n, "main_enemy_2.png"); }, 3, kAt},
    {"Bomb", setter<BombData>([](BombData&) {}), remover<BombData>(),
     [](const pe::Node& n) { return plainSprite(n, "main_enemy_3.png"); }, 3, kAt},
    {"Ghost", setter<GhostData>([](GhostData&) {}), remover<GhostData>(), kind<GhostNode>(), 3,
     kAt},
    {"Fire", setter<FireData>([](FireData& f) { f.count = 2; }), remover<FireData>(),
     kind<FireNode>(), 3, kAt},
    {"Missile", setter<MissileData>([](MissileData& m) { m.currentX = 290.0f; }),
     remover<MissileData>(), kind<MissileSprite>(), 3, Point2D(290.0f, 200.2f)},
    {"Spring", setter<SpringData>([](SpringData&) {}), remover<SpringData>(), kind<SpringSprite>(),
     4, kAt},
};

// Each table row gets a fresh pair of layers from the inherited SetUp, so child counts start at
// zero for each kind.
class ObjectPlacement : public ObjectsLayerTest,
                        public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(ObjectPlacement, PlacedWithItsZOrderAndRemovedByItsPosition) {
    const PlacementCase& c = GetParam();
    c.set(*objects, kAt);
    ASSERT_EQ(objects->getChildrenCount(), 1u);
    const pe::Node& node = *objects->getChildren()[0];
    EXPECT_TRUE(c.isKind(node));
    EXPECT_EQ(node.getLocalZOrder(), c.zOrder);
    EXPECT_EQ(node.getTag(), c.zOrder);
    EXPECT_NEAR(node.getPositionX(), c.shownAt.x, 1e-4f);
    EXPECT_NEAR(node.getPositionY(), c.shownAt.y, 1e-4f);
    // A record elsewhere removes nothing; the same whole-number position does.
    c.remove(*objects, Point2D(kAt.x + 1.0f, kAt.y));
    // The two misses shift one coordinate at a time, to keys (301, 200) and (300, 201), so a
    // lookup that ignored either x or y would be caught.
    c.remove(*objects, Point2D(kAt.x, kAt.y + 1.0f));
    EXPECT_EQ(objects->getChildrenCount(), 1u);
    // Cut to whole numbers this is (300, 200), the same key as the record that was set.
    c.remove(*objects, Point2D(300.1f, 200.9f));
    EXPECT_EQ(objects->getChildrenCount(), 0u);
}

TEST_P(ObjectPlacement, ASecondObjectAtATakenPositionReplacesTheFirstWithAnAssertion) {
    const PlacementCase& c = GetParam();
    c.set(*objects, kAt);
    // Starts after the first object is in place, so the assertion counted below can only come from
    // the second.
    LogCapture log;
    c.set(*objects, Point2D(300.2f, 200.9f));
    EXPECT_EQ(log.count("Assert failed"), 1);
    ASSERT_EQ(objects->getChildrenCount(), 1u);  // the old node did not stay behind
    // The survivor was set at (300.2, 200.9), yet the first record's position removes it, because
    // both are keyed (300, 200).
    c.remove(*objects, kAt);
    EXPECT_EQ(objects->getChildrenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, ObjectPlacement, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& p) { return p.param.name; });

TEST_F(ObjectsLayerTest, ASecondGroundAtATakenPositionReplacesTheFirst) {
    GroundData g;
    g.position.x = 40.2f;
    g.size = Size2D(100.0f, 60.0f);
    objects->setObject(g);
    LogCapture log;
    // Both 40.2 and 40.9 are filed under 40. The width of 202 read below, from 200 and not 100,
    // shows that the second ground is the one kept.
    g.position.x = 40.9f;
    g.size.width = 200.0f;
    objects->setObject(g);
    EXPECT_EQ(log.count("Assert failed"), 1);
    ASSERT_EQ(objects->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(objects->getGroundNodes().at(40)->getContentSize().width, 202.0f);
}

// Follows one missile whose key stays (500, 260) while its drawn x goes from 470 to 455.5. Code
// that moves a missile has to update currentX and leave position as it was when the missile was
// set, or later moves and the removal will miss it.
TEST_F(ObjectsLayerTest, AMissileIsDrawnAtItsCurrentXButFoundByItsPosition) {
    MissileData m;
    m.position = Point2D(500.0f, 260.0f);
    m.currentX = 470.0f;
    objects->setObject(m);
    MissileSprite* node = objects->getMissileNodes().find(m.position);
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->getPositionX(), 470.0f);
    m.currentX = 455.5f;
    objects->moveMissile(m);
    EXPECT_FLOAT_EQ(node->getPositionX(), 455.5f);
    // A record keyed by where the missile is now is another missile: nothing moves or goes.
    MissileData elsewhere = m;
    elsewhere.position.x = m.currentX;
    elsewhere.currentX = 100.0f;
    objects->moveMissile(elsewhere);
    objects->removeObject(elsewhere);
    EXPECT_FLOAT_EQ(node->getPositionX(), 455.5f);
    EXPECT_EQ(objects->getChildrenCount(), 1u);
    objects->removeObject(m);
    EXPECT_EQ(objects->getChildrenCount(), 0u);
}

// The registry is a map of columns by whole x, each a map of nodes by whole y. Bars at x 100.0 and
// 100.5 share column 100, under 150 and 200, and the column has to go with its last bar, not with
// its first.
TEST_F(ObjectsLayerTest, AnEmptiedColumnLeavesTheRegistry) {
    BarData low;
    low.position = Point2D(100.0f, 150.0f);
    BarData high;
    high.position = Point2D(100.5f, 200.0f);
    objects->setObject(low);
    objects->setObject(high);
    // A reference into the live registry, so the checks below see later changes without fetching
    // it again.
    const auto& columns = objects->getBarNodes().getColumns();
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns.at(100).size(), 2u);
    objects->removeObject(low);
    ASSERT_EQ(columns.count(100), 1u);
    EXPECT_EQ(columns.at(100).size(), 1u);
    objects->removeObject(high);
    EXPECT_EQ(columns.count(100), 0u);
    EXPECT_TRUE(objects->getBarNodes().empty());
    // A later bar at the same x starts a fresh column.
    BarData again;
    again.position = Point2D(100.0f, 300.0f);
    objects->setObject(again);
    ASSERT_EQ(columns.count(100), 1u);
    EXPECT_EQ(columns.at(100).size(), 1u);
    EXPECT_EQ(columns.at(100).count(300), 1u);
}

// A switcher with isStart set is ignored both when set and when removed. The second half uses the
// same two positions with the flag cleared, so the flag alone decides whether the pipes come and
// go.
TEST_F(ObjectsLayerTest, AnOpeningSwitcherShowsNoPipesAndRemovesNone) {
    objects->setObject(switcherAt(800.0f, true));
    EXPECT_EQ(objects->getChildrenCount(), 0u);
    EXPECT_EQ(faces->getChildrenCount(), 0u);

    objects->setObject(switcherAt(800.0f, false));
    ASSERT_EQ(tagged(4).size(), 2u);
    ASSERT_EQ(faces->getChildrenCount(), 2u);
    // Were the flag checked only on setting, this call would take away the pipes of the other
    // switcher at the same place.
    objects->removeObject(switcherAt(800.0f, true));
    EXPECT_EQ(tagged(4).size(), 2u);
    EXPECT_EQ(faces->getChildrenCount(), 2u);
    objects->removeObject(switcherAt(800.0f, false));
    EXPECT_EQ(objects->getChildrenCount(), 0u);
    EXPECT_EQ(faces->getChildrenCount(), 0u);
}

// A switcher is shown as two pipes, each split in two: the back on the objects layer and the front
// on the face layer. Both halves must agree in place, anchor and rotation, or the pipe would look
// broken where they meet.
TEST_F(ObjectsLayerTest, ASwitcherStandsAnUprightPipeAtItsEntranceAndExit) {
    const SwitcherData s = switcherAt(800.0f, false);
    objects->setObject(s);
    for (const Point2D& at : {s.entrancePosition, s.exitPosition}) {
        const pe::Sprite* back = objects->getPipeNodes().find(at);
        const pe::Sprite* front = faces->getPipeFrontNodes().find(at);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(objects_test::frameOf(*back, {"main_pipe_1.png"}), "main_pipe_1.png");
        EXPECT_EQ(objects_test::frameOf(*front, {"main_pipe_2.png"}), "main_pipe_2.png");
        for (const pe::Sprite* half : {back, front}) {
            EXPECT_FLOAT_EQ(half->getPositionX(), at.x);
            EXPECT_FLOAT_EQ(half->getPositionY(), at.y);
            EXPECT_FLOAT_EQ(half->getAnchorPoint().x, 0.5f);
            // With an anchor of (0.5, 0) the position is the middle of the bottom edge, so the
            // pipe stands on the given point.
            EXPECT_FLOAT_EQ(half->getAnchorPoint().y, 0.0f);
            EXPECT_FLOAT_EQ(half->getRotation(), 0.0f);
            EXPECT_EQ(half->getTag(), 4);
            EXPECT_EQ(half->getLocalZOrder(), 4);
        }
    }
}

// Pairs a direction with the rotation in degrees that both halves must show.
struct PipeCase {
    std::string name;
    int direction;
    float rotation;
};

std::ostream& operator<<(std::ostream& os, const PipeCase& c) {
    return os << c.name;
}

// Only 1 and 2 turn a pipe. Other values fall back to upright, so 3 gives 0 and not 270, and a
// negative direction is accepted in the same way.
const PipeCase kPipeCases[] = {
    {"Upright", 0, 0.0f},      {"QuarterTurn", 1, 90.0f}, {"HalfTurn", 2, 180.0f},
    {"UnknownThree", 3, 0.0f}, {"Negative", -1, 0.0f},
};

class PipeDirection : public ObjectsLayerTest, public ::testing::WithParamInterface<PipeCase> {};

// The halves belong to different layers and are turned separately, so each is checked. One removal
// must then clear both layers.
TEST_P(PipeDirection, BothHalvesTurnAlike) {
    const PipeCase& c = GetParam();
    const PipeData pipe{Point2D(400.0f, 172.0f), c.direction};
    objects->setObject(pipe);
    const pe::Sprite* back = objects->getPipeNodes().find(pipe.position);
    const pe::Sprite* front = faces->getPipeFrontNodes().find(pipe.position);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_FLOAT_EQ(back->getRotation(), c.rotation);
    EXPECT_FLOAT_EQ(front->getRotation(), c.rotation);
    objects->removeObject(pipe);
    EXPECT_EQ(objects->getChildrenCount(), 0u);
    EXPECT_EQ(faces->getChildrenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, PipeDirection, ::testing::ValuesIn(kPipeCases),
                         [](const auto& p) { return p.param.name; });

// Covers both setting and removing with a null delegate. The face layer is still in the scene,
// which lets the test see that nothing was added to it.
TEST_F(ObjectsLayerTest, APipeWithoutDelegateHasOnlyItsBack) {
    objects->setDelegate(nullptr);
    const PipeData pipe{Point2D(400.0f, 172.0f), 0};
    objects->setObject(pipe);
    EXPECT_EQ(objects->getChildrenCount(), 1u);
    EXPECT_EQ(faces->getChildrenCount(), 0u);
    objects->removeObject(pipe);
    EXPECT_EQ(objects->getChildrenCount(), 0u);
}

// Unlike the kinds in the placement table, the goal exists once: setting it again adds no second
// pair. It is made of two sprites with different tags, 5 for the flag and 6 for the princess, who
// stands 60 further right, at 5060 for a goal at 5000.
TEST_F(ObjectsLayerTest, SettingTheGoalTwiceShowsOneFlagAndOnePrincess) {
    GoalData goal;
    goal.position = Point2D(5000.0f, 172.0f);
    objects->setObject(goal);
    objects->setObject(goal);
    ASSERT_EQ(tagged(5).size(), 1u);
    ASSERT_EQ(tagged(6).size(), 1u);
    // tagged() returns a temporary list, but the node taken from it belongs to the layer and
    // outlives that list.
    const auto* flag = dynamic_cast<const pe::Sprite*>(tagged(5)[0]);
    const auto* princess = dynamic_cast<const pe::Sprite*>(tagged(6)[0]);
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(princess, nullptr);
    EXPECT_EQ(objects_test::frameOf(*flag, {"main_goal_flag.png"}), "main_goal_flag.png");
    EXPECT_EQ(objects_test::frameOf(*princess, {"main_goal_princess.png"}),
              "main_goal_princess.png");
    EXPECT_FLOAT_EQ(flag->getPositionX(), 5000.0f);
    EXPECT_FLOAT_EQ(princess->getPositionX(), 5060.0f);
    EXPECT_FLOAT_EQ(princess->getPositionY(), 172.0f);
    EXPECT_FLOAT_EQ(flag->getAnchorPoint().y, 0.0f);
    EXPECT_EQ(flag->getLocalZOrder(), 5);
    EXPECT_EQ(princess->getLocalZOrder(), 6);

    objects->removeObject(goal);
    EXPECT_EQ(objects->getChildrenCount(), 0u);
    objects->removeObject(goal);  // neither shown: nothing
    EXPECT_EQ(objects->getChildrenCount(), 0u);
}

// An x of 0 means there is no goal. The y is an ordinary one and the other fields are left as in
// the test above, so x alone makes the difference.
TEST_F(ObjectsLayerTest, AnInactiveGoalShowsNothing) {
    GoalData goal;
    goal.position = Point2D(0.0f, 172.0f);
    objects->setObject(goal);
    EXPECT_EQ(objects->getChildrenCount(), 0u);
}

// There is at most one marker, and a second record does not move it: after 1234, setting 2000
// leaves it at 1234. It has to be removed before it can stand elsewhere. This differs from the
// kinds in the placement table, where a second object replaces the first.
TEST_F(ObjectsLayerTest, TheBestRecordMarkerStandsOnTheBottomEdgeOnce) {
    objects->setObject(BestRecord{1234, false});
    pe::Sprite* marker = objects->getBestRecordMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(objects_test::frameOf(*marker, {"main_bestscore.png"}), "main_bestscore.png");
    EXPECT_FLOAT_EQ(marker->getPositionX(), 1234.0f);
    EXPECT_FLOAT_EQ(marker->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(marker->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(marker->getAnchorPoint().y, 0.0f);
    EXPECT_EQ(marker->getLocalZOrder(), 0);
    EXPECT_EQ(marker->getTag(), 0);
    objects->setObject(BestRecord{2000, false});  // already shown: nothing
    EXPECT_EQ(objects->getBestRecordMarker(), marker);
    EXPECT_FLOAT_EQ(marker->getPositionX(), 1234.0f);
    EXPECT_EQ(objects->getChildrenCount(), 1u);
    objects->removeObject(BestRecord{1234, false});
    EXPECT_EQ(objects->getBestRecordMarker(), nullptr);
    EXPECT_EQ(objects->getChildrenCount(), 0u);
    objects->removeObject(BestRecord{1234, false});
    EXPECT_EQ(objects->getChildrenCount(), 0u);
}

// Scrolling shifts the layers and not their children, so nodes keep the positions their records
// gave them. A scroll of 250 puts both layers at -250, which shows the spike at 300 - 250 = 50 and
// the pipe front at 420 - 250 = 170. The face layer must follow, or fronts would slide off their
// backs.
TEST_F(ObjectsLayerTest, ScrollingMovesBothLayers) {
    SpikeData spike;
    spike.position = Point2D(300.0f, 150.0f);
    objects->setObject(spike);
    objects->setObject(PipeData{Point2D(420.0f, 172.0f), 0});
    objects->scrollObjects(250.0f);
    EXPECT_FLOAT_EQ(objects->getPositionX(), -250.0f);
    EXPECT_FLOAT_EQ(faces->getPositionX(), -250.0f);
    EXPECT_FLOAT_EQ(objects->getPositionY(), 0.0f);
    const pe::Node* shown = objects->getSpikeNodes().find(spike.position);
    ASSERT_NE(shown, nullptr);
    const Point2D onScreen = objects->convertToWorldSpace(shown->getPosition());
    EXPECT_FLOAT_EQ(onScreen.x, 50.0f);
    EXPECT_FLOAT_EQ(onScreen.y, 150.0f);
    const pe::Node* front = faces->getPipeFrontNodes().find(Point2D(420.0f, 172.0f));
    ASSERT_NE(front, nullptr);
    EXPECT_FLOAT_EQ(faces->convertToWorldSpace(front->getPosition()).x, 170.0f);
}

TEST_F(ObjectsLayerTest, ExpandingASpringSoundsOnlyWhenItIsShown) {
    // Turned on first, so that the zero counts below come from the missing spring and not from a
    // muted game.
    PrivateUserDefault::setSound(true);
    SpringData spring;
    spring.position = Point2D(640.0f, 190.0f);
    SpringData other = spring;
    other.position.x = 700.0f;
    // Asked before a spring exists, then again for one at another x: neither may play the sound.
    objects->expandSpring(spring);
    EXPECT_EQ(effectCount("SE_Spring.wav"), 0);
    objects->setObject(spring);
    objects->expandSpring(other);
    EXPECT_EQ(effectCount("SE_Spring.wav"), 0);
    objects->expandSpring(spring);
    EXPECT_EQ(effectCount("SE_Spring.wav"), 1);
    EXPECT_EQ(objects->getSpringNodes().find(spring.position)->getNumberOfRunningActions(), 1u);
}

// Sets one node for each kind of hazard move and checks that a call changes its own node and no
// other. Nodes are looked up by the unchanged position even after they have moved away from it.
TEST_F(ObjectsLayerTest, HazardMovesReachOnlyTheirOwnNode) {
    FireData fire;
    fire.position = Point2D(500.0f, 145.0f);
    fire.count = 3;
    GhostData drifting;
    drifting.position = Point2D(520.0f, 200.0f);
    drifting.type = 1;
    GhostData ring;
    ring.position = Point2D(540.0f, 300.0f);
    ring.type = 21;
    ring.radius = 50.0f;
    ring.angles = {0.0f, 180.0f};
    objects->setObject(fire);
    objects->setObject(drifting);
    objects->setObject(ring);

    fire.currentY = 260.0f;
    objects->moveFire(fire);
    EXPECT_FLOAT_EQ(objects->getFireNodes().find(fire.position)->getPositionY(), 260.0f);
    EXPECT_FLOAT_EQ(objects->getFireNodes().find(fire.position)->getPositionX(), 500.0f);

    drifting.currentX = 510.0f;
    drifting.currentY = 230.0f;
    objects->driftGhost(drifting);
    const GhostNode* drifted = objects->getGhostNodes().find(drifting.position);
    EXPECT_FLOAT_EQ(drifted->getPositionX(), 510.0f);
    EXPECT_FLOAT_EQ(drifted->getPositionY(), 230.0f);

    // The sprites sit at radius times the sine of the angle above the centre: 50 x sin 90 = 50 and
    // 50 x sin 270 = -50. At the starting angles of 0 and 180 both were level with the centre, so
    // the turn is what moves them. There is one angle for each sprite.
    ring.angles = {90.0f, 270.0f};
    objects->turnGhost(ring);
    const GhostNode* turned = objects->getGhostNodes().find(ring.position);
    EXPECT_NEAR(turned->getGhostSprites()[0]->getPositionY(), 50.0f, 1e-3f);
    EXPECT_NEAR(turned->getGhostSprites()[1]->getPositionY(), -50.0f, 1e-3f);
    EXPECT_FLOAT_EQ(turned->getPositionX(), 540.0f);  // the ring's centre stays

    // Records of objects not shown change nothing.
    FireData unknownFire = fire;
    // The unknown fire differs only in x and the unknown ghost only in y, so a lookup that
    // compared a single coordinate would wrongly find the shown nodes.
    unknownFire.position.x = 900.0f;
    unknownFire.currentY = 1.0f;
    objects->moveFire(unknownFire);
    GhostData unknownGhost = drifting;
    unknownGhost.position.y = 10.0f;
    unknownGhost.currentX = 0.0f;
    objects->driftGhost(unknownGhost);
    objects->turnGhost(unknownGhost);
    objects->hideGhost(unknownGhost);
    objects->showGhost(unknownGhost);
    EXPECT_FLOAT_EQ(objects->getFireNodes().find(fire.position)->getPositionY(), 260.0f);
    EXPECT_FLOAT_EQ(drifted->getPositionX(), 510.0f);
    EXPECT_EQ(objects->getChildrenCount(), 3u);
}

// Walks one ghost through its states. Set, it is visible with one running action, and showing it
// then must not disturb that action. Hidden and shown again, it comes back at a steady opacity of
// 204 out of 255, which is 80 percent, with no action left running.
TEST_F(ObjectsLayerTest, HidingAndShowingAGhostGoThroughItsState) {
    GhostData ghost;
    ghost.position = Point2D(600.0f, 220.0f);
    ghost.type = 11;
    objects->setObject(ghost);
    GhostNode* node = objects->getGhostNodes().find(ghost.position);
    ASSERT_NE(node, nullptr);
    objects->showGhost(ghost);  // visible already: still blinking
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    objects->hideGhost(ghost);
    EXPECT_FALSE(node->isVisible());
    objects->hideGhost(ghost);  // hidden already: nothing
    EXPECT_FALSE(node->isVisible());
    objects->showGhost(ghost);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 204);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Effects are not kept in a registry, so they are found by tag 10. They last 0.2 s: both are still
// there after 0.19 s and gone after 0.21 s.
TEST_F(ObjectsLayerTest, RunnerEffectsStandAtTheFeetAndRemoveThemselves) {
    objects->showJumpEffect(Point2D(353.0f, 190.0f));
    objects->showFlyEffect(Point2D(360.0f, 250.0f), true);
    // The casts below rely on the two children having been added in this order at the same
    // z-order. The pointers are not used after run(), by which time the effects have removed
    // themselves.
    const std::vector<pe::Node*> effects = tagged(10);
    ASSERT_EQ(effects.size(), 2u);
    const auto* jump = dynamic_cast<const JumpEffectSprite*>(effects[0]);
    const auto* fly = dynamic_cast<const FlyEffectSprite*>(effects[1]);
    ASSERT_NE(jump, nullptr);
    ASSERT_NE(fly, nullptr);
    EXPECT_FLOAT_EQ(jump->getPositionX(), 353.0f);
    EXPECT_FLOAT_EQ(jump->getPositionY(), 190.0f);
    EXPECT_EQ(jump->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(jump->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(fly->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(fly->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(fly->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(fly->getAnchorPoint().y, 0.0f);
    EXPECT_FLOAT_EQ(fly->getPositionY(), 250.0f);
    run(0.19f, 1.0f / 100.0f);
    EXPECT_EQ(tagged(10).size(), 2u);
    run(0.02f, 1.0f / 100.0f);
    EXPECT_TRUE(tagged(10).empty());
}

// One object for each z-order in use is added out of turn, and the child list must come back
// sorted. No frame is run in between, so the order has to hold as soon as the children are read,
// without waiting for a draw.
TEST_F(ObjectsLayerTest, ChildrenDrawInTheLayersOrder) {
    GroundData ground;
    ground.position.x = 0.0f;
    ground.size = Size2D(600.0f, 60.0f);
    SpikeData spike;
    spike.position = Point2D(100.0f, 190.0f);
    BarData bar;
    bar.position = Point2D(100.0f, 250.0f);
    GoalData goal;
    goal.position = Point2D(300.0f, 178.0f);
    // Added out of order on purpose.
    objects->showJumpEffect(Point2D(53.0f, 178.0f));
    objects->setObject(goal);
    objects->setObject(PipeData{Point2D(200.0f, 178.0f), 0});
    objects->setObject(spike);
    objects->setObject(bar);
    objects->setObject(ground);
    objects->setObject(BestRecord{150, false});
    std::vector<int> order;
    for (const auto& child : objects->getChildren()) {
        order.push_back(child->getLocalZOrder());
    }
    // In order: marker, ground, bar, spike, pipe back, flag, princess, jump effect. The goal
    // supplies two of the eight.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 10}));
}

}  // namespace

namespace {

// Has its own base fixture, with no sheet loaded, so the test builds and links the two layers
// itself.
class ObjectsLayerWithoutSheet : public objects_test::NoSheetTest {};

TEST_F(ObjectsLayerWithoutSheet, EveryKindGoesOnWithoutItsPictureNamingEachFrameOnce) {
    ObjectsLayer* objects = scene()->addChild(ObjectsLayer::create(), 2, 2);
    ObjectsFaceLayer* faces = scene()->addChild(ObjectsFaceLayer::create(), 4, 4);
    objects->setDelegate(faces);
    // Has to start before the first object is set, because a missing frame is named only the first
    // time it is wanted.
    LogCapture log;
    GroundData ground;
    ground.size = Size2D(638.0f, 60.0f);
    objects->setObject(ground);
    objects->setObject(BarData{Point2D(10.0f, 200.0f), Size2D(700.0f, 20.0f)});
    objects->setObject(ScaffoldData{Point2D(20.0f, 200.0f), Size2D(38.0f, 52.0f)});
    // A block of 17 x 9 cells would take 3 x 2 = 6 sprites of the same frame, a good test that the
    // frame is still named just once.
    objects->setObject(BlockData{Point2D(30.0f, 200.0f), 17, 9});
    objects->setObject(TriangleData{Point2D(40.0f, 200.0f), false, 3});
    objects->setObject(SpikeData{Point2D(50.0f, 200.0f)});
    objects->setObject(BombData{Point2D(60.0f, 200.0f)});
    GhostData ring;
    ring.position = Point2D(70.0f, 300.0f);
    ring.type = 23;
    ring.radius = 30.0f;
    ring.angles = {0.0f, 90.0f};
    objects->setObject(ring);
    GhostData hiding;
    hiding.position = Point2D(80.0f, 300.0f);
    hiding.type = 11;
    objects->setObject(hiding);
    FireData fire{Point2D(90.0f, 145.0f), 4, true, 145.0f, 105.0f};
    objects->setObject(fire);
    MissileData missile{Point2D(100.0f, 250.0f), 100.0f, -70.0f};
    objects->setObject(missile);
    SpringData spring{Point2D(110.0f, 190.0f), false};
    objects->setObject(spring);
    objects->setObject(GoalData{Point2D(120.0f, 178.0f), -1});
    SwitcherData switcher;
    switcher.entrancePosition = Point2D(130.0f, 172.0f);
    switcher.exitPosition = Point2D(236.0f, 172.0f);
    objects->setObject(switcher);
    objects->setObject(BestRecord{140, false});

    // Moves, turns, hiding and sounds are run on nodes without pictures, since these must work on
    // position and state alone. The fire's y is checked at the end to show that the move took
    // effect.
    fire.currentY = 200.0f;
    objects->moveFire(fire);
    missile.currentX = 90.0f;
    objects->moveMissile(missile);
    ring.angles = {10.0f, 100.0f};
    objects->turnGhost(ring);
    objects->hideGhost(hiding);
    objects->showGhost(hiding);
    objects->expandSpring(spring);
    objects->showJumpEffect(Point2D(53.0f, 178.0f));
    objects->showFlyEffect(Point2D(53.0f, 250.0f), false);
    objects->scrollObjects(30.0f);
    // Longer than the 0.2 s the effects last, so they are gone before the children are counted.
    run(0.5f);

    // 1 ground, 1 bar, 1 scaffold, 1 block, 1 triangle row, spike, bomb, 2 ghosts, fire,
    // missile, spring, 2 pipe backs, flag, princess, marker; the effects are gone.
    EXPECT_EQ(objects->getChildrenCount(), 17u);
    EXPECT_EQ(faces->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(objects->getFireNodes().find(fire.position)->getPositionY(), 200.0f);
    const char* frames[] = {
        "main_ground.png",          "main_ground_shadow.png", "main_ground_highlight.png",
        "main_ground_lowlight.png", "main_bar.png",           "main_block.png",
        "main_enemy_1.png",         "main_enemy_2.png",       "main_enemy_3.png",
        "main_enemy_4.png",         "main_enemy_5.png",       "main_enemy_6_1.png",
        "main_enemy_6_2.png",       "main_spring_1.png",      "main_spring_5.png",
        "main_pipe_1.png",          "main_pipe_2.png",        "main_goal_flag.png",
        "main_goal_princess.png",   "main_bestscore.png",     "main_effect_jump.png",
        "main_char_fly_2.png"};
    for (const char* frame : frames) {
        // Exactly one: zero would mean a missing picture went unreported, and more would mean a
        // report for each use. The back of a pipe, for example, is wanted at both the entrance and
        // the exit of the switcher.
        EXPECT_EQ(log.count(frame), 1) << frame;
    }
}

}  // namespace
