/*
 * Checks on which frames scheduled callbacks run and what elapsed time they receive. The tests put
 * callbacks on a node of the running scene and advance the Director's virtual clock, so no real
 * time passes and the call counts can be stated exactly. A callback is known by its string key,
 * which is also how it is replaced or stopped. FrameClamp stands apart: it needs no scene and
 * checks how the Director turns a measured frame time into the one it uses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Scene/Director.h"
#include "Engine/Scene/Node.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

struct IntervalCase {
    std::string name;
    float interval;
    float frameTime;
    float runFor;
    int expectedCalls;
    float expectedArg;  // the time each call receives
};

std::ostream& operator<<(std::ostream& os, const IntervalCase& c) {
    return os << c.name;
}

// A call comes on the first frame at which the interval has passed, and the overshoot is not
// carried over. At 30 Hz, 0.25 s is 7.5 frames, so calls come on frames 8, 16 and 24 with 8/30 s
// each; carrying the rest would give a fourth call. At 120 Hz an interval of 1/90 s needs two
// frames, hence 60 calls of 1/60 s.
const IntervalCase kIntervalCases[] = {
    {"EveryFrame", 0.0f, 1.0f / 60, 1.0f, 60, 1.0f / 60},
    {"Interval90At60Hz", 1.0f / 90, 1.0f / 60, 1.0f, 60, 1.0f / 60},
    {"Interval90At120Hz", 1.0f / 90, 1.0f / 120, 1.0f, 60, 1.0f / 60},
    {"HalfSecondAt60Hz", 0.5f, 1.0f / 60, 2.0f, 4, 0.5f},
    {"QuarterAt30Hz", 0.25f, 1.0f / 30, 1.0f, 3, 8.0f / 30},
};

class Interval : public SceneTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(Interval, CallsAndElapsedTime) {
    const IntervalCase& c = GetParam();
    Node* node = scene_->addChild(Node::create());
    std::vector<float> args;
    node->schedule([&](float dt) { args.push_back(dt); }, c.interval, "tick");
    // Calls the Director directly because run would fix the frame time at kFrame.
    Director::getInstance().advance(c.runFor, c.frameTime);
    ASSERT_EQ(static_cast<int>(args.size()), c.expectedCalls);
    for (float a : args) {
        EXPECT_NEAR(a, c.expectedArg, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Interval, ::testing::ValuesIn(kIntervalCases),
                         [](const auto& p) { return p.param.name; });

TEST_F(SceneTest, ScheduleOnceFiresOnceOnItsFrame) {
    Node* node = scene_->addChild(Node::create());
    std::vector<unsigned long> frames;
    node->scheduleOnce([&](float) { frames.push_back(Director::getInstance().getTotalFrames()); },
                       0.25f, "once");
    run(1.0f);
    EXPECT_EQ(frames, (std::vector<unsigned long>{14}));  // frame 15, counted from 0
    // Firing also frees the key.
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SceneTest, UnscheduleInsideOwnCallbackStopsIt) {
    Node* node = scene_->addChild(Node::create());
    int calls = 0;
    node->schedule(
        [&, node](float) {
            // The entry is removed while its own function is running. One second has 60 frames, so
            // without the removal the count would reach 60.
            if (++calls == 3) {
                node->unschedule("tick");
            }
        },
        0.0f, "tick");
    run(1.0f);
    EXPECT_EQ(calls, 3);
}

TEST_F(SceneTest, RescheduleSameKeyReplaces) {
    Node* node = scene_->addChild(Node::create());
    int a = 0;
    int b = 0;
    node->schedule([&](float) { ++a; }, 0.0f, "k");
    // Takes over the key before any frame has run, so the first function is never called and the
    // second gets all 30 frames of the half second.
    node->schedule([&](float) { ++b; }, 0.0f, "k");
    run(0.5f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 30);
}

TEST_F(SceneTest, PausedNodeSkipsScheduledCalls) {
    Node* node = scene_->addChild(Node::create());
    int calls = 0;
    node->scheduleUpdate();
    node->schedule([&](float) { ++calls; }, 0.0f, "tick");
    node->pause();
    run(0.5f);
    EXPECT_EQ(calls, 0);
    // Frames missed during the pause are not made up: the count ends at 30, not 60.
    node->resume();
    run(0.5f);
    EXPECT_EQ(calls, 30);
}

TEST_F(SceneTest, RemovedNodeGetsNoMoreCalls) {
    Node* node = scene_->addChild(Node::create());
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.0f, "tick");
    run(0.25f);
    // The first 0.25 s gave 15 calls. The node is destroyed here, so the second run must add none.
    node->removeFromParent();
    run(0.25f);
    EXPECT_EQ(calls, 15);
}

struct ClampCase {
    float measured;
    float expected;
};

class FrameClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(FrameClamp, StallsBecomeOneFrame) {
    Director& d = Director::getInstance();
    d.setAnimationInterval(1.0 / 120.0);
    // 0.1 s passes unchanged, while 0.5 s and 12 s each shrink to one animation interval, here
    // 1/120 s. A negative time becomes 0, so time cannot run backwards.
    EXPECT_NEAR(d.clampFrameTime(GetParam().measured), GetParam().expected, 1e-6);
    // The Director is shared by the whole process, so the changed interval would otherwise reach
    // later tests.
    d.setAnimationInterval(1.0 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameClamp,
                         ::testing::Values(ClampCase{1.0f / 60, 1.0f / 60}, ClampCase{0.1f, 0.1f},
                                           ClampCase{0.5f, 1.0f / 120},
                                           ClampCase{12.0f, 1.0f / 120}, ClampCase{-1.0f, 0.0f}));

}  // namespace
}  // namespace pe::test
