// A frame drawn exactly as the one before is neither submitted nor presented when repeats are
// allowed: the screen already shows it. Anything that changes the submitted drawing, or may
// have lost the picture on the screen, draws the frame again.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineStats.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TextureCache.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

struct RepeatCase {
    const char* name;
    std::function<void(Sprite& sprite)> change;  // between the first and the second frame
    bool repeated;
};

void PrintTo(const RepeatCase& c, std::ostream* out) {
    *out << c.name;
}

class RepeatedFrame : public SceneTest, public ::testing::WithParamInterface<RepeatCase> {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeAtlas("repeatA", 64, 64, {{"repeat_a.png", 0, 0, 16, 16, 255, 255, 255, 255}});
        writeAtlas("repeatB", 64, 64, {{"repeat_b.png", 0, 0, 16, 16, 0, 0, 255, 255}});
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("repeatA.plist"));
        sprite_ = scene_->addChild(Sprite::createWithSpriteFrameName("repeat_a.png"));
        sprite_->setPosition(100.0f, 200.0f);
        Director::getInstance().setRepeatsUnchanged(true);
    }
    void TearDown() override {
        Director::getInstance().setRepeatsUnchanged(false);
        SceneTest::TearDown();
    }
    // One frame; true when it was drawn and presented.
    bool drawnFrame() {
        renderer_->clearRecord();
        const int presents = renderer_->getPresentCount();
        const std::uint64_t repeatedBefore = EngineStats::get().framesRepeated;
        Director::getInstance().mainLoop(kFrame);
        const bool presented = renderer_->getPresentCount() == presents + 1;
        const bool counted = EngineStats::get().framesRepeated == repeatedBefore + 1;
        EXPECT_EQ(counted, !presented);
        EXPECT_EQ(Director::getInstance().wasFrameRepeated(), !presented);
        // A repeated frame submits nothing; a drawn one its sprite's batch, if shown.
        const std::size_t shown = sprite_->isVisible() ? 1u : 0u;
        EXPECT_EQ(renderer_->getBatches().size(), presented ? shown : 0u);
        // The frame's batches are counted whether drawn or repeated.
        EXPECT_EQ(EngineStats::get().batchesLastFrame, shown);
        return presented;
    }
    Sprite* sprite_ = nullptr;
};

TEST_P(RepeatedFrame, IsDrawnAgainOnlyWhenSomethingChanged) {
    const RepeatCase& c = GetParam();
    ASSERT_TRUE(drawnFrame());  // the first frame is always drawn
    c.change(*sprite_);
    EXPECT_EQ(drawnFrame(), !c.repeated);
    // Compared with the frame last drawn, not the one repeated: a change after a repeat draws.
    sprite_->setVisible(true);
    sprite_->setPositionX(sprite_->getPositionX() + 1.0f);
    EXPECT_TRUE(drawnFrame());
    EXPECT_FALSE(drawnFrame());
}

const RepeatCase kRepeatCases[] = {
    {"NothingChanged", [](Sprite&) {}, true},
    {"MovedAndBack",
     [](Sprite& s) {
         s.setPositionX(s.getPositionX() + 3.0f);
         s.setPositionX(s.getPositionX() - 3.0f);
     },
     true},
    {"MovedByAPixel", [](Sprite& s) { s.setPositionX(s.getPositionX() + 0.5f); }, false},
    {"Faded", [](Sprite& s) { s.setOpacity(200); }, false},
    {"Tinted", [](Sprite& s) { s.setColor(Rgb8(255, 0, 0)); }, false},
    {"Flipped", [](Sprite& s) { s.setFlippedX(true); }, false},
    {"AnotherFrame",
     [](Sprite& s) {
         ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("repeatB.plist"));
         s.setSpriteFrame("repeat_b.png");
     },
     false},
    {"Hidden", [](Sprite& s) { s.setVisible(false); }, false},
    {"PictureInvalidated", [](Sprite&) { Director::getInstance().invalidatePicture(); }, false},
    // Handles of destroyed textures may be given to new ones: the same handle may not be the
    // same picture.
    {"ATextureDestroyed",
     [](Sprite&) {
         TextureCache& cache = TextureCache::getInstance();
         ASSERT_NE(cache.addImage("repeatB.png"), nullptr);
         cache.removeTextureForKey("repeatB.png");
     },
     false},
    {"WindowResized", [](Sprite&) { Director::getInstance().setFrameSize(640, 960); }, false},
};

INSTANTIATE_TEST_SUITE_P(Changes, RepeatedFrame, ::testing::ValuesIn(kRepeatCases),
                         [](const ::testing::TestParamInfo<RepeatCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(RepeatedFrame, EveryFrameIsDrawnWhenRepeatsAreOff) {
    Director::getInstance().setRepeatsUnchanged(false);
    for (int i = 0; i < 3; ++i) {
        renderer_->clearRecord();
        const int presents = renderer_->getPresentCount();
        Director::getInstance().mainLoop(kFrame);
        EXPECT_EQ(renderer_->getBatches().size(), 1u);
        EXPECT_EQ(renderer_->getPresentCount(), presents + 1);
        EXPECT_FALSE(Director::getInstance().wasFrameRepeated());
    }
    EXPECT_EQ(EngineStats::get().framesRepeated, 0u);
}

}  // namespace
}  // namespace pe::test
