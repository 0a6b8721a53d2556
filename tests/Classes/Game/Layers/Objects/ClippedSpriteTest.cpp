/*
 * Crops of sheet frames are made by size in design units and compared with the frame they were cut
 * from. A crop keeps the texture and the top-left corner of its source, and its size is limited to
 * what the source has. The cases cover a crop that fits, one that is too wide, a sheet with less
 * than one pixel per unit, and a frame that does not exist.
 */
#include "Classes/Game/Layers/Objects/ClippedSprite.h"

#include <memory>

#include "Engine/Scene/SpriteFrame.h"
#include "tests/Classes/Game/Layers/Objects/ObjectsTestSupport.h"

namespace {

using objects_test::ObjectsTest;

class ClippedSpriteTest : public ObjectsTest {};

TEST_F(ClippedSpriteTest, ShowsTheTopLeftPartOfItsFrame) {
    auto source = pe::SpriteFrameCache::getInstance().getSpriteFrameByName("main_ground.png");
    ASSERT_TRUE(source);
    auto crop = ClippedSprite::create("main_ground.png", Size2D(100.0f, 40.5f));
    ASSERT_TRUE(crop);
    const auto& frame = crop->getSpriteFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getTexture(), source->getTexture());
    // The same atlas corner as the source means the crop starts at the frame's top left; only its
    // size differs.
    EXPECT_EQ(frame->getRectInPixels().origin.x, source->getRectInPixels().origin.x);
    EXPECT_EQ(frame->getRectInPixels().origin.y, source->getRectInPixels().origin.y);
    // Two atlas pixels per design unit.
    EXPECT_FLOAT_EQ(frame->getRectInPixels().size.width, 200.0f);
    // 40.5 units become 81 pixels, so a half unit is kept and not rounded away.
    EXPECT_FLOAT_EQ(frame->getRectInPixels().size.height, 81.0f);
    EXPECT_FLOAT_EQ(crop->getContentSize().width, 100.0f);
    EXPECT_FLOAT_EQ(crop->getContentSize().height, 40.5f);
    EXPECT_FLOAT_EQ(crop->getAnchorPoint().x, 0.5f);
}

TEST_F(ClippedSpriteTest, NeverReadsPastItsFrame) {
    auto source = pe::SpriteFrameCache::getInstance().getSpriteFrameByName("main_block.png");
    ASSERT_TRUE(source);
    LogCapture log;
    // The frame is 160 units wide, so the 200 asked for are cut to 160. The height of 120 units
    // fits and stays at 240 pixels: each axis is limited by itself, and the cut is logged once.
    auto crop = ClippedSprite::create("main_block.png", Size2D(200.0f, 120.0f));
    ASSERT_TRUE(crop && crop->getSpriteFrame());
    const Rect2D& rect = crop->getSpriteFrame()->getRectInPixels();
    EXPECT_FLOAT_EQ(rect.size.width, source->getRectInPixels().size.width);
    EXPECT_FLOAT_EQ(rect.size.height, 240.0f);
    EXPECT_FLOAT_EQ(crop->getContentSize().width, 160.0f);
    EXPECT_EQ(log.count("main_block.png"), 1);
}

// A sheet of fewer atlas pixels than design units (half a pixel per unit): the frame's size is
// still measured in units, so a crop inside the picture is kept whole and nothing is logged.
TEST_F(ClippedSpriteTest, MeasuresTheFrameInDesignUnitsBelowOnePixelPerUnit) {
    auto source = pe::SpriteFrameCache::getInstance().getSpriteFrameByName("main_ground.png");
    ASSERT_TRUE(source);
    // 100 x 50 pixels at half a pixel per unit are 200 x 100 units, so the 150 x 80 crop below
    // fits. Measured in pixels it would be cut to 100 x 50 and logged.
    const Rect2D rect(source->getRectInPixels().origin, Size2D(100.0f, 50.0f));
    pe::SpriteFrameCache::getInstance().addSpriteFrame(
        std::make_shared<pe::SpriteFrame>(source->getTexture(), rect, false, Point2D(0.0f, 0.0f),
                                          rect.size, 0.5f),
        "test_half_scale.png");
    LogCapture log;
    auto crop = ClippedSprite::create("test_half_scale.png", Size2D(150.0f, 80.0f));
    ASSERT_TRUE(crop && crop->getSpriteFrame());
    EXPECT_FLOAT_EQ(crop->getContentSize().width, 150.0f);
    EXPECT_FLOAT_EQ(crop->getContentSize().height, 80.0f);
    EXPECT_EQ(log.count("test_half_scale.png"), 0);
}

class ClippedSpriteWithoutSheet : public objects_test::NoSheetTest {};

TEST_F(ClippedSpriteWithoutSheet, IsEmptyAndNamesTheMissingFrameOnce) {
    LogCapture log;
    auto first = ClippedSprite::create("main_no_such_frame.png", Size2D(10.0f, 10.0f));
    // Another size but the same name: the log line is due once for the frame's name, not once for
    // each sprite.
    auto second = ClippedSprite::create("main_no_such_frame.png", Size2D(20.0f, 10.0f));
    ASSERT_TRUE(first && second);
    // A missing frame still gives a usable object, with no picture and no size, so callers need
    // not expect null.
    EXPECT_FALSE(first->getSpriteFrame());
    EXPECT_FLOAT_EQ(first->getContentSize().width, 0.0f);
    EXPECT_EQ(log.count("main_no_such_frame.png"), 1);
}

}  // namespace
