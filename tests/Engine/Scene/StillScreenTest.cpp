// When the screen is still (nothing can change it before the next timed call unless an event
// comes), the platform may wait instead of drawing: which screens count as still, how long
// they stay so, and that time passed while still fires exactly the calls that fell due.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/ImageFormat.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/TransitionFade.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

struct StillCase {
    const char* name;
    std::function<void(Node& scene)> make;  // before a frame runs
    bool still;
    double secondsUntilWork;  // when still; infinity: waits for events only
    std::function<void()> afterFrame = {};
};

void PrintTo(const StillCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr double kNever = std::numeric_limits<double>::infinity();

class StillScreen : public SceneTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillScreen, IsStillOnlyWhenNothingCanChangeThePicture) {
    const StillCase& c = GetParam();
    c.make(*scene_);
    frame();  // whatever was started has started
    if (c.afterFrame) {
        c.afterFrame();
    }
    Director& d = Director::getInstance();
    EXPECT_EQ(d.isStill(), c.still);
    if (c.still) {
        if (std::isinf(c.secondsUntilWork)) {
            EXPECT_TRUE(std::isinf(d.getSecondsUntilWork()));
        } else {
            EXPECT_NEAR(d.getSecondsUntilWork(), c.secondsUntilWork, 1e-4);
        }
    }
}

const StillCase kStillCases[] = {
    {"NothingAtAll", [](Node&) {}, true, kNever},
    {"AFinishedAction", [](Node& s) { s.addChild(Node::create())->runAction(delay(0.0f)); }, true,
     kNever},
    {"ARunningAction", [](Node& s) { s.addChild(Node::create())->runAction(fadeTo(1.0f, 0)); },
     false, 0.0},
    {"AnEndlessPulse",
     [](Node& s) {
         s.addChild(Node::create())
             ->runAction(repeatForever(sequence(fadeTo(0.75f, 51), fadeTo(0.75f, 255))));
     },
     false, 0.0},
    {"ACallEveryFrame",
     [](Node& s) { s.addChild(Node::create())->schedule([](float) {}, 0.0f, "step"); }, false, 0.0},
    {"ACallOnAPausedNode",
     [](Node& s) {
         Node* n = s.addChild(Node::create());
         n->schedule([](float) {}, 0.0f, "step");
         n->runAction(fadeTo(1.0f, 0));
         n->pause();
     },
     true, kNever},
    {"AOneShotTimer",
     [](Node& s) { s.addChild(Node::create())->scheduleOnce([](float) {}, 0.5f, "once"); }, true,
     0.5 - kFrame},
    {"TheSoonestOfTwoTimers",
     [](Node& s) {
         s.addChild(Node::create())->scheduleOnce([](float) {}, 2.0f, "late");
         s.addChild(Node::create())->schedule([](float) {}, 1.5f, "cycle");
     },
     true, 1.5 - kFrame},
    {"AFade",
     [](Node&) {
         Director::getInstance().replaceScene(TransitionFade::create(1.0f, Scene::create()));
     },
     false, 0.0},
    {"APictureToTake", [](Node&) {}, false, 0.0,
     [] { Director::getInstance().captureScene("x.png", ImageFormat::Png, {}); }},
};

INSTANTIATE_TEST_SUITE_P(Screens, StillScreen, ::testing::ValuesIn(kStillCases),
                         [](const ::testing::TestParamInfo<StillCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(StillScreen, APausedOrStoppedDirectorIsStillUntilAnEvent) {
    Director& d = Director::getInstance();
    scene_->addChild(Node::create())->runAction(fadeTo(1.0f, 0));
    frame();
    ASSERT_FALSE(d.isStill());
    d.pause();
    EXPECT_TRUE(d.isStill());
    EXPECT_TRUE(std::isinf(d.getSecondsUntilWork()));
    d.resume();
    d.stopAnimation();
    EXPECT_TRUE(d.isStill());
    d.startAnimation();
    EXPECT_FALSE(d.isStill());
}

TEST_F(StillScreen, TimeWaitedFiresWhatFellDueAndNothingElse) {
    Director& d = Director::getInstance();
    int early = 0;
    int late = 0;
    Node* node = scene_->addChild(Node::create());
    float started = -1.0f;
    node->scheduleOnce(
        [&](float) {
            ++early;
            // What the call starts runs from the next frame, not through the time waited.
            node->runAction(fadeTo(1.0f, 0));
            started = static_cast<float>(node->getOpacity());
        },
        0.5f, "early");
    node->scheduleOnce([&](float) { ++late; }, 3.0f, "late");
    ASSERT_TRUE(d.isStill());
    // Waited for the first call, a little longer than it needed: it fires, once.
    d.advanceStill(static_cast<float>(d.getSecondsUntilWork()) + 0.002f);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(started, 255.0f);
    EXPECT_FALSE(d.isStill());  // the fade now runs
    frame();
    EXPECT_LT(node->getOpacity(), 255);
    EXPECT_GT(node->getOpacity(), 240);
    // Still again after the fade: the late call is due 3 s after it was asked for.
    run(1.0f);
    ASSERT_TRUE(d.isStill());
    EXPECT_NEAR(d.getSecondsUntilWork(), 3.0 - 0.5 - 0.002 - kFrame - 1.0, 0.02);
    d.advanceStill(10.0f);  // a long wait (an event after minutes) is not clamped
    EXPECT_EQ(late, 1);
    EXPECT_EQ(early, 1);
}

TEST_F(StillScreen, ASceneAskedForWhileStillIsShownAfterTheWait) {
    Director& d = Director::getInstance();
    auto next = Scene::create();
    Scene* wanted = next.get();
    std::unique_ptr<Scene> pending = std::move(next);
    scene_->addChild(Node::create())
        ->scheduleOnce([&](float) { d.replaceScene(std::move(pending)); }, 0.25f, "leave");
    d.advanceStill(0.3f);
    EXPECT_EQ(d.getRunningScene(), wanted);
}

}  // namespace
}  // namespace pe::test
