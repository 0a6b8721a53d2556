// A change of the window's shape reaches every node of the running scene at once (and of the
// scene waiting to replace it, and both scenes of a fade), with the new visible size;
// full-screen layers follow it by themselves, layers of a size of their own keep it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/TransitionFade.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

// Records each visible size it is told of, under its name, in a shared log.
class SizeRecorder : public Node {
  public:
    SizeRecorder(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {}
    void onVisibleSizeChanged(const Size2D& visible) override {
        log_->push_back(name_ + " " + std::to_string(static_cast<int>(visible.height + 0.5f)));
        Node::onVisibleSizeChanged(visible);
    }

  private:
    std::string name_;
    std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;

class VisibleSizeChange : public SceneTest {
  protected:
    Log log;
};

struct ShapeCase {
    int width, height;    // pixels
    float visibleHeight;  // design units
    bool pillarboxed;
};

class VisibleSizeShapes : public VisibleSizeChange,
                          public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(VisibleSizeShapes, TheRunningSceneHearsTheNewVisibleSize) {
    const ShapeCase c = GetParam();
    auto* parent = scene_->addChild(std::make_unique<SizeRecorder>("parent", &log));
    parent->addChild(std::make_unique<SizeRecorder>("child", &log));
    Director::getInstance().setFrameSize(c.width, c.height);
    const int h = static_cast<int>(c.visibleHeight + 0.5f);
    EXPECT_EQ(log, (Log{"parent " + std::to_string(h), "child " + std::to_string(h)}));
    EXPECT_NEAR(Director::getInstance().getVisibleSize().height, c.visibleHeight, 0.01f);
    EXPECT_NEAR(scene_->getContentSize().height, c.visibleHeight, 0.01f);
    EXPECT_EQ(Director::getInstance().isPillarboxed(), c.pillarboxed);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, VisibleSizeShapes,
    ::testing::Values(ShapeCase{400, 900, 720.0f, false}, ShapeCase{1200, 300, 426.67f, true},
                      ShapeCase{1920, 1080, 426.67f, true}, ShapeCase{640, 1136, 568.0f, false}),
    [](const ::testing::TestParamInfo<ShapeCase>& p) {
        return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
    });

TEST_F(VisibleSizeChange, AFrameOfTheSameShapeChangesNothing) {
    scene_->addChild(std::make_unique<SizeRecorder>("node", &log));
    Director::getInstance().setFrameSize(1280, 1920);  // 640 x 960 twice over: still 320 x 480
    EXPECT_TRUE(log.empty());
}

TEST_F(VisibleSizeChange, FullScreenLayersFollowAndSizedOnesKeepTheirSize) {
    auto* full = scene_->addChild(LayerColor::create(Color4B(0, 0, 0, 255)));
    auto* sized = scene_->addChild(LayerColor::create(Color4B(0, 0, 0, 255), 320.0f, 34.0f));
    auto* plain = scene_->addChild(Layer::create());
    Director::getInstance().setFrameSize(400, 900);
    EXPECT_FLOAT_EQ(full->getContentSize().height, 720.0f);
    EXPECT_FLOAT_EQ(plain->getContentSize().height, 720.0f);
    EXPECT_FLOAT_EQ(sized->getContentSize().height, 34.0f);
    EXPECT_TRUE(full->followsVisibleSize());
    EXPECT_FALSE(sized->followsVisibleSize());
}

TEST_F(VisibleSizeChange, BothScenesOfAFadeAndAWaitingSceneAreLaidOut) {
    Director& d = Director::getInstance();
    scene_->addChild(std::make_unique<SizeRecorder>("out", &log));
    auto in = Scene::create();
    in->addChild(std::make_unique<SizeRecorder>("in", &log));
    d.replaceScene(TransitionFade::create(1.0f, std::move(in)));
    frame();
    ASSERT_TRUE(d.isInTransition());
    // A scene asked for during the fade waits for its end; it is laid out as well.
    auto next = Scene::create();
    next->addChild(std::make_unique<SizeRecorder>("next", &log));
    d.replaceScene(std::move(next));
    d.setFrameSize(1920, 1080);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"in 427", "next 427", "out 427"}));
}

}  // namespace
}  // namespace pe::test
