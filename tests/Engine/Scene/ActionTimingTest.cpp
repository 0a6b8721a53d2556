/*
 * Checks the timing of node actions by running them on a scene in steps of 1/60 s. One table pairs
 * action factories with property values expected at chosen times; a second pairs them with the
 * exact frames on which callbacks fire. The tests after the tables stop, remove, pause and restart
 * actions, often from a callback inside the action being stepped. In each test the action goes on
 * a node first, then frames are run, then the node or scene is read. The raw node pointers are
 * usable only while the scene still holds the node.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Node.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

enum class Probe { X, Y, Rotation, Scale, Opacity, Red };

float probe(const Node& n, Probe p) {
    switch (p) {
        case Probe::X:
            return n.getPositionX();
        case Probe::Y:
            return n.getPositionY();
        case Probe::Rotation:
            return n.getRotation();
        case Probe::Scale:
            return n.getScaleX();
        case Probe::Opacity:
            return n.getOpacity();
        case Probe::Red:
            return n.getColor().r;
    }
    // Reached only by a value outside the enumerators; it gives every path of the function a
    // return value.
    return 0.0f;
}

struct Sample {
    float time;  // seconds after the action started
    float value;
};

struct TimingCase {
    std::string name;
    // A factory, not a finished action: the cases are copied into the test suite, which a
    // unique_ptr member would prevent, and each test gets a fresh action.
    std::function<std::unique_ptr<Action>()> make;
    Probe probe;
    // Must be in rising time order, because the test advances by the difference from the previous
    // sample.
    std::vector<Sample> samples;
    // Opacity and colour cases widen this to 1.0: FadeOut expects 127.5 half way, which a
    // whole-number opacity can only come near.
    float tolerance = 0.01f;
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const TimingCase& c) {
    return os << c.name;
}

// Node starts at (0, 0), scale 1, rotation 0, opacity 255, colour white; frames of 1/60 s.
const TimingCase kCases[] = {
    {"MoveTo",
     [] {
         return moveTo(1.0f, {100, 0});
     },
     Probe::X,
     {{0.25f, 25}, {0.5f, 50}, {1.0f, 100}, {2.0f, 100}}},
    {"MoveBy",
     [] {
         return moveBy(0.5f, {0, -30});
     },
     Probe::Y,
     {{0.25f, -15}, {0.5f, -30}}},
    {"SequenceCarriesLeftoverTime",
     [] {
         // The middle step moves nothing but still takes its 0.5 s, so the last one is half done
         // at 1.5 s: 10 + 0 + 10 = 20. A step starting one frame late would be off by 20 / 60 =
         // 0.33, far beyond the tolerance.
         return sequence(moveBy(0.5f, {10, 0}), moveBy(0.5f, {0, 0}), moveBy(1.0f, {20, 0}));
     },
     Probe::X,
     {{0.5f, 10}, {1.0f, 10}, {1.5f, 20}, {2.0f, 30}}},
    {"SpawnRunsTogether",
     [] {
         // The scaling ends at 0.5 s, yet the move must go on to 60: a finished member does not
         // end the group.
         return spawn(moveBy(1.0f, {60, 0}), scaleTo(0.5f, 3.0f));
     },
     Probe::X,
     {{0.5f, 30}, {1.0f, 60}}},
    {"SpawnLongestDecides",
     [] {
         // The group lasts as long as its longer delay, 0.5 s, so the move is half done at 0.75 s:
         // 20 of 40.
         return sequence(spawn(delay(0.25f), delay(0.5f)), moveBy(0.5f, {40, 0}));
     },
     Probe::X,
     {{0.5f, 0}, {0.75f, 20}, {1.0f, 40}}},
    {"RepeatTwice",
     [] {
         // The second pass starts where the first ended: 10 + 5 = 15 at 0.75 s. The 1.5 s sample
         // shows that there is no third pass.
         return repeat(moveBy(0.5f, {10, 0}), 2);
     },
     Probe::X,
     {{0.5f, 10}, {0.75f, 15}, {1.0f, 20}, {1.5f, 20}}},
    {"RepeatForever",
     [] {
         // Ten passes of 0.5 s fit in 5 s, giving 10 * 10 = 100; error built up over those 300
         // frames must stay within 0.01.
         return repeatForever(sequence(moveBy(0.5f, {10, 0})));
     },
     Probe::X,
     {{0.5f, 10}, {1.0f, 20}, {5.0f, 100}}},
    {"EaseInRate2",
     [] {
         // The progress is raised to the rate: 0.5 squared is 0.25, so 25 of 100.
         return easeIn(moveTo(1.0f, {100, 0}), 2.0f);
     },
     Probe::X,
     {{0.5f, 25}, {1.0f, 100}}},
    {"EaseOutRate2",
     [] {
         // The progress is raised to 1 / rate: the square root of 0.25 is 0.5, so 50 of 100.
         return easeOut(moveTo(1.0f, {100, 0}), 2.0f);
     },
     Probe::X,
     {{0.25f, 50}, {1.0f, 100}}},
    {"JumpArcPeakAtMiddle",
     [] {
         // Half way, the straight-line part gives 51 / 2 = 25.5 and the arc adds its full height
         // of 58; at the end only the 51 remains.
         return jumpBy(0.3f, {55, 51}, 58);
     },
     Probe::Y,
     {{0.15f, 25.5f + 58}, {0.3f, 51}}},
    {"JumpArcX",
     [] {
         return jumpBy(0.3f, {55, 51}, 58);
     },
     Probe::X,
     {{0.15f, 27.5f}, {0.3f, 55}}},
    {"TwoJumpsLandBetween",
     [] {
         // Each of the two jumps takes 0.5 s, so the peaks fall at 0.25 s and 0.75 s with a
         // landing between them.
         return jumpBy(1.0f, {0, 0}, 10, 2);
     },
     Probe::Y,
     {{0.25f, 10}, {0.5f, 0}, {0.75f, 10}}},
    {"RotateToShortWay",
     [] { return rotateTo(1.0f, 270.0f); },
     Probe::Rotation,
     {{0.5f, -45}, {1.0f, -90}}},
    {"RotateBy720",
     [] { return rotateBy(0.8f, 720.0f); },
     Probe::Rotation,
     {{0.4f, 360}, {0.8f, 720}}},
    {"ScaleTo", [] { return scaleTo(0.1f, 1.2f); }, Probe::Scale, {{0.05f, 1.1f}, {0.1f, 1.2f}}},
    {"ScaleBy",
     [] { return sequence(scaleTo(0.0f, 2.0f), scaleBy(1.0f, 3.0f)); },
     Probe::Scale,
     {{0.5f, 4.0f}, {1.0f, 6.0f}}},
    {"FadeOut", [] { return fadeOut(0.5f); }, Probe::Opacity, {{0.25f, 127.5f}, {0.5f, 0}}, 1.0f},
    {"FadeToThenIn",
     [] { return sequence(fadeTo(0.25f, 153), fadeTo(0.25f, 51), fadeIn(0.5f)); },
     Probe::Opacity,
     {{0.25f, 153}, {0.5f, 51}, {1.0f, 255}},
     1.0f},
    {"TintTo",
     [] { return tintTo(0.25f, Rgb8(0, 0, 0)); },
     Probe::Red,
     {{0.15f, 102}, {0.25f, 0}},
     1.0f},
    {"DelayThenMove",
     [] {
         return sequence(delay(0.4f), moveBy(0.75f, {0, -24}));
     },
     Probe::Y,
     {{0.4f, 0}, {1.15f, -24}}},
};

class ActionTiming : public SceneTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, ValuesAtChosenTimes) {
    const TimingCase& c = GetParam();
    Node* node = scene_->addChild(Node::create());
    node->runAction(c.make());
    float now = 0.0f;
    for (const Sample& s : c.samples) {
        // Sample times count from the start of the action, while run takes a duration: samples at
        // 0.25 and 0.5 run 0.25 s twice.
        run(s.time - now);
        now = s.time;
        EXPECT_NEAR(probe(*node, c.probe), s.value, c.tolerance) << "at " << s.time << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ActionTiming, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return p.param.name; });

// --- call order and exact firing frames ---

struct CallCase {
    std::string name;
    // Builds the action; calls record(tag) when they fire.
    std::function<std::unique_ptr<Action>(std::function<void(std::string)>)> make;
    // Reaches past the last expected call, so that a surplus one is caught: RepeatCallsCount runs
    // 60 frames, and a fourth tick would fire on frame 24.
    float runFor;
    // Each expected call with the frame it must fire on (1 = first update after runAction).
    std::vector<std::pair<std::string, int>> expected;
};

std::ostream& operator<<(std::ostream& os, const CallCase& c) {
    return os << c.name;
}

const CallCase kCallCases[] = {
    {"CallsInSequenceOrder",
     [](auto rec) { return sequence(call([=] { rec("a"); }), call([=] { rec("b"); })); },
     0.1f,
     {{"a", 1}, {"b", 1}}},
    {"CallAfterDelayOnItsFrame",
     [](auto rec) { return sequence(delay(0.3f), call([=] { rec("done"); })); },
     1.0f,
     {{"done", 18}}},
    {"MovieGoalReportsAfter1_4s",
     [](auto rec) {
         // Delays add up across the calls: 0.4 s is frame 24, and 1.4 s is frame 84.
         return sequence(delay(0.4f), call([=] { rec("pose"); }), delay(1.0f),
                         call([=] { rec("report"); }));
     },
     2.0f,
     {{"pose", 24}, {"report", 84}}},
    {"SpawnCallsBothOnce",
     [](auto rec) {
         // The second member has no delay and fires on frame 1, before the first member's call on
         // frame 6: the record follows firing order, not listing order.
         return spawn(sequence(delay(0.1f), call([=] { rec("x"); })), call([=] { rec("y"); }));
     },
     0.5f,
     {{"y", 1}, {"x", 6}}},
    {"RepeatCallsCount",
     [](auto rec) { return repeat(sequence(delay(0.1f), call([=] { rec("tick"); })), 3); },
     1.0f,
     {{"tick", 6}, {"tick", 12}, {"tick", 18}}},
    {"FootstepEvery0_2s",
     [](auto rec) {
         // The two delays make a period of 12 frames with the call in its middle: 6, 18, 30. The
         // run ends at frame 33, before the next call on frame 42.
         return repeatForever(sequence(delay(0.1f), call([=] { rec("step"); }), delay(0.1f)));
     },
     0.55f,
     {{"step", 6}, {"step", 18}, {"step", 30}}},
};

class ActionCalls : public SceneTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(ActionCalls, FireInOrderOnTheirFrames) {
    const CallCase& c = GetParam();
    Node* node = scene_->addChild(Node::create());
    std::vector<std::pair<std::string, int>> fired;
    int frameNo = 0;
    // The callback holds references to these locals, so the action must not be stepped after this
    // body ends.
    node->runAction(c.make([&](std::string tag) { fired.emplace_back(tag, frameNo); }));
    // Adding 0.5 rounds to the nearest frame; the cast alone would drop a frame if the division
    // came out just under a whole number.
    const int frames = static_cast<int>(c.runFor / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        // Counted before the update, so calls made in the first update carry frame 1.
        ++frameNo;
        Director::getInstance().mainLoop(kFrame);
    }
    // Comparing whole lists catches missing, surplus, late and reordered calls alike.
    EXPECT_EQ(fired, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ActionCalls, ::testing::ValuesIn(kCallCases),
                         [](const auto& p) { return p.param.name; });

// --- stopping and removal from inside actions ---

TEST_F(SceneTest, StopAllFromInsideOwnSequenceEndsIt) {
    Node* node = scene_->addChild(Node::create());
    int after = 0;
    // The callback stops the very sequence that is running it; the call listed next must then not
    // run, even though it needs no time.
    node->runAction(sequence(delay(0.1f), call([node] { node->stopAllActions(); }),
                             call([&after] { ++after; })));
    run(0.5f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneTest, WalkReplacesMotionAndReportStillSent) {
    // The runner's movie step: at the end of the jump, walk() stops everything and starts the
    // walk loop, then the report goes out, all in the same frame.
    Node* node = scene_->addChild(Node::create());
    int reports = 0;
    int reportFrame = -1;
    int frameNo = 0;
    auto walk = [node] {
        node->stopAllActions();
        node->runAction(repeatForever(sequence(delay(0.1f))));
    };
    // This closure belongs to the sequence that walk() stops, so it has to stay alive until the
    // callback returns: the report is counted after that stop.
    node->runAction(sequence(jumpBy(0.3f, {55, 51}, 58), call([&, walk] {
                                 walk();
                                 ++reports;
                                 reportFrame = frameNo;
                             })));
    for (int i = 0; i < 60; ++i) {
        ++frameNo;
        Director::getInstance().mainLoop(kFrame);
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reportFrame, 18);
    // The one action left is the walk loop; the stopped jump sequence must no longer be counted.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 55.0f);
}

TEST_F(SceneTest, RemoveSelfInsideSequenceDestroysAfterStep) {
    Node* node = scene_->addChild(Node::create());
    int after = 0;
    // The removal comes due at 0.05 + 0.15 = 0.2 s, between the checks at 0.1 s and 0.3 s.
    node->runAction(sequence(delay(0.05f), fadeOut(0.15f), removeSelf(), call([&] { ++after; })));
    run(0.1f);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    // The node is gone after this run, so from here on only the scene and the counter may be read.
    run(0.2f);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0);  // the node was cleaned up with its actions
}

TEST_F(SceneTest, CallbackRemovingParentOfItsNodeIsSafe) {
    Node* parent = scene_->addChild(Node::create());
    Node* child = parent->addChild(Node::create());
    // The callback removes the parent of the node being stepped, while that node's sequence still
    // has a move to come.
    child->runAction(sequence(delay(0.1f), call([parent] { parent->removeFromParent(); }),
                              moveBy(1.0f, {1, 1})));
    Node* sibling = scene_->addChild(Node::create());
    sibling->runAction(moveBy(1.0f, {10, 0}));
    run(0.5f);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    // The sibling must not lose a frame to the removal: 0.5 s at 10 units per second is 5, and one
    // skipped frame would cost 0.17.
    EXPECT_NEAR(sibling->getPositionX(), 5.0f, 0.01f);
}

TEST_F(SceneTest, ActionsWaitWhileNodePausedAndResumeWhereTheyWere) {
    Node* node = scene_->addChild(Node::create());
    node->runAction(moveBy(1.0f, {100, 0}));
    run(0.25f);
    node->pause();
    // Longer than the 0.75 s the move has left, so time wrongly counted during the pause would
    // carry it to 100.
    run(1.0f);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 0.01f);
    node->resume();
    run(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 0.01f);
}

TEST_F(SceneTest, ActionsOnNodeOutsideSceneStartWhenItEnters) {
    auto detached = Node::create();
    detached->runAction(moveBy(0.5f, {10, 0}));
    // Twice the length of the move: off the scene its time must not run, or it would be over
    // before the node enters.
    run(1.0f);
    EXPECT_FLOAT_EQ(detached->getPositionX(), 0.0f);
    // Ownership passes to the scene here, so the node is reached through the returned pointer from
    // now on.
    Node* node = scene_->addChild(std::move(detached));
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 0.01f);
}

TEST_F(SceneTest, DirectorPauseFreezesActions) {
    Node* node = scene_->addChild(Node::create());
    node->runAction(moveBy(1.0f, {100, 0}));
    run(0.5f);
    Director::getInstance().pause();
    EXPECT_TRUE(Director::getInstance().isPaused());
    run(1.0f);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 0.01f);
    Director::getInstance().resume();
    run(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 0.01f);
}

// --- kept actions: built once, run again and again ---

TEST_F(SceneTest, KeptActionRunsAgainFromItsStart) {
    Node* node = scene_->addChild(Node::create());
    // The node owns the kept action; the returned pointer serves as the handle for starting it.
    Action* kept = node->keepAction(moveBy(0.5f, {10, 0}));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);  // kept, not started
    EXPECT_EQ(node->runKeptAction(kept), kept);
    run(1.0f);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Finished, then stopped half way: each run starts from the beginning.
    node->runKeptAction(kept);
    run(0.25f);
    // Stops the run at 10 + 5 = 15 but does not discard the kept action, which is started again
    // below.
    node->stopAllActions();
    EXPECT_NEAR(node->getPositionX(), 15.0f, 0.01f);
    node->runKeptAction(kept);
    run(1.0f);
    // A full new run from 15 gives 25; continuing the stopped run would have ended at 20.
    EXPECT_NEAR(node->getPositionX(), 25.0f, 0.01f);
}

TEST_F(SceneTest, OnlyItsOwnKeptActionsRun) {
    Node* node = scene_->addChild(Node::create());
    Node* other = scene_->addChild(Node::create());
    // Running on the right node but never kept, so its pointer is refused as a handle, just like
    // one kept by another node.
    Action* owned = node->runAction(moveBy(1.0f, {10, 0}));
    Action* othersKept = other->keepAction(moveBy(1.0f, {10, 0}));
    EXPECT_EQ(node->runKeptAction(owned), nullptr);
    EXPECT_EQ(node->runKeptAction(othersKept), nullptr);
    EXPECT_EQ(node->runKeptAction(nullptr), nullptr);
    EXPECT_EQ(node->keepAction(nullptr), nullptr);
    // The refused calls started nothing and left the ordinary action running.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    run(2.0f);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 0.01f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 0.0f);
}

// A state change made from inside a step (a movie's last call starts the walk loop) restarts
// a kept action while the node's list is being stepped: the earlier run, before or after the
// caller in that list, must not be stepped again, and the new run starts in the next frame.
class KeptRestartInsideStep : public SceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeptRestartInsideStep, StepsOncePerFrameFromTheNextFrame) {
    const bool keptListedFirst = GetParam();
    Node* node = scene_->addChild(Node::create());
    // One unit per 1/60 s frame.
    Action* loop = node->keepAction(repeatForever(moveBy(1.0f, {60, 0})));
    // Negative means not restarted yet; the loop only moves right from 0, so a recorded position
    // cannot be mistaken for it.
    float xAtRestart = -1.0f;
    auto restart = [node, loop, &xAtRestart] {
        node->stopAllActions();
        // Read between stop and restart. The callback fires on frame 6: a loop listed first has
        // already moved 6 units, one listed after only 5.
        xAtRestart = node->getPositionX();
        node->runKeptAction(loop);
    };
    // The order of the two start calls sets the order in the node's list, which is what the
    // parameter varies.
    if (keptListedFirst) {
        node->runKeptAction(loop);
    }
    node->runAction(sequence(delay(0.1f), call(restart)));
    if (!keptListedFirst) {
        node->runKeptAction(loop);
    }
    // Stops right after the frame of the restart; the limit of 60 makes a restart that never comes
    // fail instead of looping forever.
    for (int i = 0; i < 60 && xAtRestart < 0.0f; ++i) {
        frame();
    }
    ASSERT_GE(xAtRestart, 0.0f);
    const float xAfterRestartFrame = node->getPositionX();
    // Listed after the caller, the old run was not stepped in the restart frame.
    EXPECT_NEAR(xAfterRestartFrame, xAtRestart, 1e-3f);
    run(30 * kFrame);
    // One unit per frame for 30 frames: an old run still being stepped beside the new one would
    // add more, and a late start would give less.
    EXPECT_NEAR(node->getPositionX(), xAfterRestartFrame + 30.0f, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Order, KeptRestartInsideStep, ::testing::Bool(), [](const auto& p) {
    return std::string(p.param ? "KeptListedFirst" : "KeptListedAfter");
});

TEST_F(SceneTest, NodeGoesWhileItsKeptActionRuns) {
    Node* node = scene_->addChild(Node::create());
    // The endless loop is listed before the action that removes the node, so the node goes while
    // its kept action is still running.
    node->runKeptAction(node->keepAction(repeatForever(moveBy(1.0f, {10, 0}))));
    node->runAction(sequence(delay(0.1f), removeSelf()));
    run(0.5f);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace pe::test
