/*
 * Steps the singleton Director frame by frame and checks the order in which scene callbacks fire
 * when one scene replaces another, directly or through a fade. The scenes append "name.event"
 * strings to a log owned by the test, so a single vector comparison covers both order and count. A
 * replacement is a request that takes effect once the loop runs, so the tests call frame() or
 * run() before they read its results. A table at the end checks how window sizes and window pixels
 * map to design units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/TouchOneByOneListener.h"
#include "Engine/Scene/TransitionFade.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

// The log is borrowed through a raw pointer and is written to even from the destructor, so it has
// to outlive the scene. The overrides call the base first and log afterwards, so an entry means
// that the base step is already done.
class LoggingScene : public Scene {
  public:
    LoggingScene(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {}
    // Makes the release of the scene visible in the log, as an event separate from its exit.
    ~LoggingScene() override { log_->push_back(name_ + ".destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log_->push_back(name_ + ".enterFinished");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        log_->push_back(name_ + ".exitStarted");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(name_ + ".exit");
    }

  private:
    std::string name_;
    std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;

// Scenes outlive the test body until TearDown resets the director: the log must too.
class DirectorFlow : public SceneTest {
  protected:
    Log log;
};

TEST_F(DirectorFlow, ReplaceWithoutTransitionOrder) {
    Director& d = Director::getInstance();
    d.replaceScene(std::make_unique<LoggingScene>("a", &log));
    frame();
    d.replaceScene(std::make_unique<LoggingScene>("b", &log));
    EXPECT_EQ(log, (Log{"a.enter", "a.enterFinished"}));  // nothing until the frame
    frame();
    // The old scene is destroyed last: a's object still exists while b enters and finishes
    // entering.
    EXPECT_EQ(log, (Log{"a.enter", "a.enterFinished", "a.exitStarted", "a.exit", "b.enter",
                        "b.enterFinished", "a.destroyed"}));
}

TEST_F(DirectorFlow, FadeTransitionOrderAndTiming) {
    Director& d = Director::getInstance();
    d.replaceScene(std::make_unique<LoggingScene>("a", &log));
    frame();
    // Drops a's own entry events, so that the log holds just what the transition causes.
    log.clear();
    d.replaceScene(TransitionFade::create(0.3f, std::make_unique<LoggingScene>("b", &log)));
    frame();
    // The first frame of the fade splits both sequences: a has been told that its exit started and
    // b has entered, but a.exit and b.enterFinished wait for the end of the fade.
    EXPECT_EQ(log, (Log{"a.exitStarted", "b.enter"}));
    EXPECT_TRUE(d.isInTransition());
    // Stops just short of the end of the 0.3 s fade, so nothing new may be logged yet; the single
    // kFrame that follows has to finish it.
    run(0.3f - kFrame * 1.5f);
    EXPECT_EQ(log.size(), 2u);
    run(kFrame);
    EXPECT_EQ(log, (Log{"a.exitStarted", "b.enter", "a.exit", "b.enterFinished", "a.destroyed"}));
    EXPECT_FALSE(d.isInTransition());
    // b was created without children, so a count of 0 shows that the fade left no node of its own
    // in the running scene.
    EXPECT_EQ(d.getRunningScene()->getChildrenCount(), 0u);
}

TEST_F(DirectorFlow, ReplaceDuringTransitionWaitsForIt) {
    Director& d = Director::getInstance();
    d.replaceScene(TransitionFade::create(0.4f, std::make_unique<LoggingScene>("b", &log)));
    frame();
    // Requested one frame into a 0.4 s fade. After another 0.2 s the fade is still on and c must
    // not have entered; a further 0.3 s takes the time past the end, and c follows.
    d.replaceScene(std::make_unique<LoggingScene>("c", &log));
    run(0.2f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "c.enter"), 0);
    run(0.3f);
    // As in a plain replacement, the outgoing scene is released after the new one has finished
    // entering.
    EXPECT_EQ(log.back(), "b.destroyed");
    EXPECT_NE(std::find(log.begin(), log.end(), "c.enterFinished"), log.end());
}

// A node that logs when it is told its scene's entry has finished.
class FinishLoggingNode : public Node {
  public:
    FinishLoggingNode(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        log_->push_back(name_ + ".enterFinished");
    }

  private:
    std::string name_;
    Log* log_;
};

// Adds a child while it enters, as screens build themselves in onEnter.
class BuildingScene : public LoggingScene {
  public:
    using LoggingScene::LoggingScene;
    // Must be set before the scene enters, because onEnter() hands it to the child, which later
    // writes through it.
    Log* childLog = nullptr;
    void onEnter() override {
        LoggingScene::onEnter();
        addChild(std::make_unique<FinishLoggingNode>("built", childLog));
    }
};

// Each node is told once per entry that its scene's entry finished: children that arrive
// during the fade are told when it ends, later ones at once.
TEST_F(DirectorFlow, ChildrenHearOfTheFinishedEntryOnce) {
    Director& d = Director::getInstance();
    Log children;
    auto scene = std::make_unique<BuildingScene>("b", &log);
    scene->childLog = &children;
    // Ownership moves into the transition below, so this raw pointer is the test's way to reach
    // the scene; it stays valid while the director keeps the scene.
    BuildingScene* b = scene.get();
    d.replaceScene(TransitionFade::create(0.4f, std::move(scene)));
    frame();
    b->addChild(std::make_unique<FinishLoggingNode>("duringFade", &children));
    run(0.2f);
    EXPECT_TRUE(children.empty());
    run(0.3f);
    ASSERT_FALSE(d.isInTransition());
    EXPECT_EQ(children, (Log{"built.enterFinished", "duringFade.enterFinished"}));
    b->addChild(std::make_unique<FinishLoggingNode>("later", &children));
    // No frame runs between addChild() and this check, so a node added after the fade must be told
    // within addChild() itself.
    EXPECT_EQ(children,
              (Log{"built.enterFinished", "duringFade.enterFinished", "later.enterFinished"}));
    // More frames must not tell a node a second time.
    run(0.1f);
    EXPECT_EQ(children.size(), 3u);
}

TEST_F(SceneTest, TouchesOffDuringTransition) {
    Director& d = Director::getInstance();
    auto next = std::make_unique<Scene>();
    int touches = 0;
    auto l = TouchOneByOneListener::create();
    l->onTouchBegan = [&](const Touch&) {
        ++touches;
        return true;
    };
    next->addEventListener(std::move(l));
    d.replaceScene(TransitionFade::create(0.5f, std::move(next)));
    frame();
    Touch t;
    // The same touch is sent twice, directly to the dispatcher: once during the 0.5 s fade, when
    // the listener must not hear it, and once after a further 0.6 s, when it must.
    d.getEventDispatcher().dispatchTouches(TouchPhase::Began, {t});
    EXPECT_EQ(touches, 0);
    run(0.6f);
    d.getEventDispatcher().dispatchTouches(TouchPhase::Began, {t});
    EXPECT_EQ(touches, 1);
}

struct WindowCase {
    std::string name;
    int width, height;
    // In design units for a design width of 320: 1920 * 320 / 1080 = 568.8889 for the phone. From
    // 3:4 on it stays at 320 * 4 / 3 = 426.6667.
    float visibleHeight;
    float barWidth;  // pixels of black on each side (frames wider than 3:4)
};

// GoogleTest prints the parameter through this operator, so a failure shows the case's name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const WindowCase& c) {
    return os << c.name;
}

// The bar width follows from the 3:4 picture that fills the window's height. For 1920 x 1080 the
// picture is 1080 * 3 / 4 = 810 pixels wide, which leaves (1920 - 810) / 2 = 555 on each side; for
// 800 x 800 it is (800 - 600) / 2 = 100.
const WindowCase kWindows[] = {
    {"Reference640x960", 640, 960, 480.0f, 0.0f},
    {"Phone1080x1920", 1080, 1920, 568.8889f, 0.0f},
    {"Tall1080x2400", 1080, 2400, 711.1111f, 0.0f},
    {"Tablet1536x2048", 1536, 2048, 426.6667f, 0.0f},
    // Wider than 3:4: the 3:4 shape fills the height between bars, nothing is cut off.
    {"Square800", 800, 800, 426.6667f, 100.0f},
    {"Landscape1920x1080", 1920, 1080, 426.6667f, 555.0f},
};

class VisibleSize : public ::testing::TestWithParam<WindowCase> {};

TEST_P(VisibleSize, DesignWidthFillsTheWidthUpTo3To4) {
    Director& d = Director::getInstance();
    d.setDesignResolutionSize(320, 480);
    d.setFrameSize(GetParam().width, GetParam().height);
    const Size2D v = d.getVisibleSize();
    EXPECT_FLOAT_EQ(v.width, 320.0f);
    EXPECT_NEAR(v.height, GetParam().visibleHeight, 1e-3);
    EXPECT_EQ(d.getVisibleOrigin(), Point2D(0, 0));
    EXPECT_EQ(d.isPillarboxed(), GetParam().barWidth > 0.0f);
    // Window pixels map back to design units: the picture's bottom-left and top-right corners.
    const float bar = GetParam().barWidth;
    // Window y grows downwards and design y upwards, so the window's full height maps to design y
    // 0 and window y 0 to the visible height.
    const Point2D bottomLeft = d.convertToDesign(bar, static_cast<float>(GetParam().height));
    const Point2D topRight = d.convertToDesign(static_cast<float>(GetParam().width) - bar, 0);
    EXPECT_NEAR(bottomLeft.x, 0.0f, 1e-3);
    EXPECT_NEAR(bottomLeft.y, 0.0f, 1e-3);
    EXPECT_NEAR(topRight.x, 320.0f, 1e-3);
    EXPECT_NEAR(topRight.y, GetParam().visibleHeight, 1e-3);
    // The drawing goes through the same mapping.
    const AffineTransform view = d.getViewTransform();
    EXPECT_NEAR(view.tx, bar, 1e-3);
    // The Director is a singleton and this suite does not derive from SceneTest, so the test
    // itself puts the frame size back to 640 x 960 for the tests that run after it.
    d.setFrameSize(640, 960);
}

// The case name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, VisibleSize, ::testing::ValuesIn(kWindows),
                         [](const auto& p) { return p.param.name; });

}  // namespace
}  // namespace pe::test
