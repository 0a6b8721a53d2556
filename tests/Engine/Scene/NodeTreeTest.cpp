/*
 * Checks how a node tree orders, enters, leaves and destroys its children, and how opacity, scale
 * and position act through parents. Tree tests hang their nodes under the running scene_ of the
 * SceneTest fixture, while the geometry tests build free-standing nodes and need no scene.
 * Life-cycle tests read the order of calls from a string log that Recorder nodes append to. That
 * log is a local of its test, so the Recorder nodes have to be destroyed before the test body
 * returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Scene/Director.h"
#include "Engine/Scene/Node.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

// A node that records its life-cycle calls into a shared log.
class Recorder : public Node {
  public:
    Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    // Runs before the Node base part releases the children, so a parent's ".destroyed" entry comes
    // before those of its children.
    ~Recorder() override { log_->push_back(name_ + ".destroyed"); }
    void onEnter() override {
        // The base call comes first because it enters the children: a1 logs before its parent a.
        // Logging first would turn that order round.
        Node::onEnter();
        log_->push_back(name_ + ".enter");
    }
    void onExit() override {
        // Same order as onEnter: the children have logged their exit by the time this node does.
        Node::onExit();
        log_->push_back(name_ + ".exit");
    }

  private:
    std::string name_;
    // Not owned. It must outlive the node, since even the destructor writes to it.
    std::vector<std::string>* log_;
};

// Does no sorting of its own, so the result shows the order in which the parent holds its
// children.
std::vector<int> tagsInOrder(const Node& parent) {
    std::vector<int> tags;
    for (const auto& c : parent.getChildren()) {
        tags.push_back(c->getTag());
    }
    return tags;
}

struct OrderCase {
    std::string name;
    std::vector<std::pair<int, int>> adds;  // (z-order, tag) in arrival order
    std::vector<int> expectedTags;
};

std::ostream& operator<<(std::ostream& os, const OrderCase& c) {
    return os << c.name;
}

// NegativeFirst, traced: the two children at z -1 come first in arrival order (tags 2, 4), then z
// 0 (tag 1), then z 5 (tag 3), giving 2, 4, 1, 3.
const OrderCase kOrderCases[] = {
    {"ByZOrder", {{3, 3}, {1, 1}, {2, 2}}, {1, 2, 3}},
    {"EqualZKeepsArrival", {{0, 10}, {0, 11}, {0, 12}}, {10, 11, 12}},
    {"NegativeFirst", {{0, 1}, {-1, 2}, {5, 3}, {-1, 4}}, {2, 4, 1, 3}},
    {"MixedTies", {{4, 40}, {2, 20}, {4, 41}, {2, 21}, {3, 30}}, {20, 21, 30, 40, 41}},
};

class ChildOrder : public SceneTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ChildOrder, ZOrderThenArrival) {
    Node* parent = scene_->addChild(Node::create());
    for (auto [z, tag] : GetParam().adds) {
        parent->addChild(Node::create(), z, tag);
    }
    EXPECT_EQ(tagsInOrder(*parent), GetParam().expectedTags);
}

INSTANTIATE_TEST_SUITE_P(Table, ChildOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& p) { return p.param.name; });

TEST_F(SceneTest, ReorderCountsAsNewArrival) {
    Node* parent = scene_->addChild(Node::create());
    Node* first = parent->addChild(Node::create(), 1, 1);
    parent->addChild(Node::create(), 1, 2);
    parent->addChild(Node::create(), 2, 3);
    // The z-order is already 1, yet the call still moves the node behind its equal, from 1, 2 to
    // 2, 1. A setter that returned early on an unchanged value would fail here.
    first->setLocalZOrder(1);
    EXPECT_EQ(tagsInOrder(*parent), (std::vector<int>{2, 1, 3}));
    first->setLocalZOrder(5);
    EXPECT_EQ(tagsInOrder(*parent), (std::vector<int>{2, 3, 1}));
}

TEST_F(SceneTest, TagLookupFindsFirstInDrawingOrder) {
    Node* parent = scene_->addChild(Node::create());
    // Added first but drawn last, so a lookup that went by arrival would return this node instead
    // of low.
    Node* high = parent->addChild(Node::create(), 9, 7);
    Node* low = parent->addChild(Node::create(), 1, 7);
    EXPECT_EQ(parent->getChildByTag(7), low);
    parent->removeChild(low);
    EXPECT_EQ(parent->getChildByTag(7), high);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
}

TEST_F(SceneTest, RemovalOutsideAStepDestroysAtOnce) {
    std::vector<std::string> log;
    Node* a = scene_->addChild(std::make_unique<Recorder>("a", &log));
    a->addChild(std::make_unique<Recorder>("a1", &log));
    // Drops the enter entries, leaving only what the removal causes.
    log.clear();
    // No step is running, so the node is gone when this call returns and the pointer a must not be
    // used again.
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"a1.exit", "a.exit", "a.destroyed", "a1.destroyed"}));
}

TEST_F(SceneTest, AddingToRunningSceneEntersWithChildren) {
    std::vector<std::string> log;
    auto a = std::make_unique<Recorder>("a", &log);
    a->addChild(std::make_unique<Recorder>("a1", &log));
    // The parent is not in a running scene yet, so adding a child to it enters nothing.
    EXPECT_TRUE(log.empty());
    scene_->addChild(std::move(a));
    EXPECT_EQ(log, (std::vector<std::string>{"a1.enter", "a.enter"}));
    scene_->removeAllChildren();  // before the log goes
}

TEST_F(SceneTest, RemovalInsideScheduledCallbackWaitsForTheStep) {
    std::vector<std::string> log;
    Node* a = scene_->addChild(std::make_unique<Recorder>("a", &log));
    bool stillThere = false;
    a->scheduleOnce(
        [&, a](float) {
            // The callback belongs to the node it removes. Destroying the node here would end the
            // closure while it still runs, so the log must not yet hold "a.destroyed".
            a->removeFromParent();
            stillThere = std::find(log.begin(), log.end(), "a.destroyed") == log.end();
        },
        0.1f, "bye");
    // 0.2 s is about 12 frames, well past the 0.1 s delay, so the step that fires the callback
    // also gets to finish.
    run(0.2f);
    EXPECT_TRUE(stillThere);
    EXPECT_EQ(log.back(), "a.destroyed");
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

struct CascadeCase {
    std::string name;
    bool cascade;
    std::uint8_t parentOpacity;
    std::uint8_t childOpacity;
    std::uint8_t expected;
};

std::ostream& operator<<(std::ostream& os, const CascadeCase& c) {
    return os << c.name;
}

// With cascading on, the displayed value is parent * child / 255: 51 * 255 / 255 = 51, and 128 *
// 128 / 255 = 64.25, which gives 64. With it off the child keeps its own 255.
const CascadeCase kCascadeCases[] = {
    {"OffKeepsOwn", false, 51, 255, 255},
    {"OnMultiplies", true, 51, 255, 51},
    {"OnBothHalf", true, 128, 128, 64},
    {"OnZeroHides", true, 0, 200, 0},
};

class OpacityCascade : public SceneTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(OpacityCascade, ChildDisplayedOpacity) {
    const CascadeCase& c = GetParam();
    Node* parent = scene_->addChild(Node::create());
    // The switch is set on the parent; the child needs no setting to be affected.
    parent->setCascadeOpacityEnabled(c.cascade);
    parent->setOpacity(c.parentOpacity);
    Node* child = parent->addChild(Node::create());
    child->setOpacity(c.childOpacity);
    EXPECT_EQ(child->getDisplayedOpacity(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, OpacityCascade, ::testing::ValuesIn(kCascadeCases),
                         [](const auto& p) { return p.param.name; });

TEST(NodeGeometry, BoundingBoxFollowsAnchorScaleAndRotation) {
    auto n = Node::create();
    n->setContentSize(Size2D(20, 10));
    n->setAnchorPoint(Point2D(0.5f, 0.0f));
    n->setPosition(100, 50);
    // The anchor sits on the position: left is 100 - 0.5 * 20 = 90 and bottom is 50 - 0 * 10 = 50.
    // At scale 2 the width is 40, so left becomes 80.
    EXPECT_EQ(n->getBoundingBox(), Rect2D(90, 50, 20, 10));
    n->setScale(2.0f);
    EXPECT_EQ(n->getBoundingBox(), Rect2D(80, 50, 40, 20));
    n->setScale(1.0f);
    n->setRotation(90.0f);  // clockwise about the anchor: the top now points right
    const Rect2D box = n->getBoundingBox();
    // The height of 10 now runs along x from 100 to 110, and the width of 20 runs along y, 10 to
    // each side of 50. The sine and cosine are not exact in floating point, hence the tolerance.
    EXPECT_NEAR(box.getMinX(), 100.0f, 1e-4);
    EXPECT_NEAR(box.getMaxX(), 110.0f, 1e-4);
    EXPECT_NEAR(box.getMinY(), 40.0f, 1e-4);
    EXPECT_NEAR(box.getMaxY(), 60.0f, 1e-4);
}

TEST(NodeGeometry, ConvertToNodeSpaceUndoesParents) {
    auto root = Node::create();
    root->setPosition(-30, 0);
    Node* child = root->addChild(Node::create());
    child->setPosition(10, 20);
    child->setScale(2.0f);
    // Forward, a point is scaled and then moved by each parent: x is 10 * 2 + 10 - 30 = 0 and y is
    // 10 * 2 + 20 + 0 = 40. Node space undoes these steps in reverse.
    EXPECT_EQ(child->convertToNodeSpace(Point2D(0, 40)), Point2D(10, 10));
    EXPECT_EQ(child->convertToWorldSpace(Point2D(10, 10)), Point2D(0, 40));
}

}  // namespace
}  // namespace pe::test
