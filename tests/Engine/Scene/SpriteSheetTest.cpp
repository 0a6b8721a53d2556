/*
 * Checks how a sheet's XML becomes frames in the SpriteFrameCache and how a frame becomes a
 * textured quad. The sheet tests write an atlas PNG and a plist into the scratch folder, load the
 * plist by its bare file name, then look at the result, the log and what the cache holds. That
 * cache is one shared instance, so the tests that load a sheet successfully also remove it. The
 * quad, crop and trim tests build a SpriteFrame directly on a 64 x 32 texture without a renderer,
 * and need neither files nor a scene. Sheets and frames measure in pixels; dividing by the scale,
 * 2 here, gives design units.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/Texture.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

// A frame that breaks no rule: 8 x 8 at the atlas's corner, untrimmed. Cases built on it fail for
// the one thing they add or change around it.
const char* kFrameAttrs =
    "x=\"0\" y=\"0\" w=\"8\" h=\"8\" rotated=\"0\" sourceW=\"8\" sourceH=\"8\"";
// Has to agree with the 32 x 16 image the tests write as sheetbase.png, because a sheet whose size
// differs from its atlas is refused.
const char* kAtlasSize = "width=\"32\" height=\"16\" scale=\"2\"";

// Builds a whole sheet around the given frame elements. The defaults describe a valid header, so a
// case overrides just the part it wants wrong; size replaces the width, height and scale
// attributes together, and leaving scale out of it leaves it out of the sheet.
std::string sheetWith(const std::string& frames, const std::string& texture = "sheetbase.png",
                      const std::string& size = kAtlasSize) {
    return "<?xml version=\"1.0\"?>\n<sheet version=\"1\" texture=\"" + texture + "\" " + size +
           ">" + frames + "</sheet>";
}

// One frame "a" with the given attributes.
std::string frameA(const std::string& attrs) {
    return sheetWith("<frame name=\"a\" " + attrs + "/>");
}

// One row of the malformed table. The name serves twice, as the test's name and in the plist's
// file name, so it has to be unique and made of letters and digits.
struct BadSheet {
    std::string name;
    std::string text;
    std::string logPart;  // what the log line must say besides the file name
};

// Lets GoogleTest print a case by its name in failure messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const BadSheet& c) {
    return os << c.name;
}

// Each row breaks one rule, and its message pins the limit that applies. OutsideAtlas: 30 + 8 = 38
// is past the width of 32. RotatedOutsideAtlas: 20 x 4 would fit as it stands, but turned it takes
// 4 x 20 and the atlas is 16 high. OffsetOutOfThePicture: an 8 wide image in a 12 wide picture can
// move (12 - 8) / 2 = 2 either way, so 3 is too far. The untrimmed size may not be below the
// trimmed one, hence "8 to 8192" for a frame 8 wide.
const BadSheet kBadSheets[] = {
    {"NotXml", "<sheet texture=", "well-formed"},
    {"NoSheetRoot", "<frames><frame name=\"a\"/></frames>", "<sheet> root"},
    {"NoTextureName", "<sheet width=\"32\" height=\"16\"/>", "texture"},
    {"FrameWithoutName", sheetWith(std::string("<frame ") + kFrameAttrs + "/>"), "without a name"},
    {"MissingSize", frameA("x=\"0\" y=\"0\" w=\"8\" sourceW=\"8\" sourceH=\"8\""),
     "frame a: h is missing"},
    {"NegativeSize", frameA("x=\"0\" y=\"0\" w=\"-8\" h=\"8\" sourceW=\"8\" sourceH=\"8\""),
     "frame a: w is -8; it must be 0 to 8192"},
    {"OutsideAtlas", frameA("x=\"30\" y=\"0\" w=\"8\" h=\"8\" sourceW=\"8\" sourceH=\"8\""),
     "frame a: lies outside the atlas"},
    {"RotatedOutsideAtlas",
     frameA("x=\"0\" y=\"0\" w=\"20\" h=\"4\" rotated=\"1\" sourceW=\"20\" sourceH=\"4\""),
     "frame a: lies outside the atlas"},
    {"AtlasMissing", sheetWith(std::string("<frame name=\"a\" ") + kFrameAttrs + "/>", "none.png"),
     "cannot load its atlas"},
    // Every number finite and within the atlas.
    {"InfiniteSourceWidth", frameA("x=\"0\" y=\"0\" w=\"8\" h=\"8\" sourceW=\"inf\" sourceH=\"8\""),
     "frame a: sourceW is \"inf\", not a finite number"},
    {"NotANumberOffset", frameA(std::string(kFrameAttrs) + " offsetX=\"nan\""),
     "frame a: offsetX is \"nan\", not a finite number"},
    {"OverflowingNumber", frameA("x=\"1e400\" y=\"0\" w=\"8\" h=\"8\" sourceW=\"8\" sourceH=\"8\""),
     "frame a: x is \"1e400\", not a finite number"},
    {"TrailingText", frameA("x=\"0\" y=\"0\" w=\"8px\" h=\"8\" sourceW=\"8\" sourceH=\"8\""),
     "frame a: w is \"8px\", not a finite number"},
    {"UntrimmedSmallerThanTrimmed",
     frameA("x=\"0\" y=\"0\" w=\"8\" h=\"8\" sourceW=\"4\" sourceH=\"8\""),
     "frame a: sourceW is 4; it must be 8 to 8192"},
    {"UntrimmedBeyondTheLargestImage",
     frameA("x=\"0\" y=\"0\" w=\"8\" h=\"8\" sourceW=\"8\" sourceH=\"1e6\""),
     "frame a: sourceH is 1000000; it must be 8 to 8192"},
    {"OffsetOutOfThePicture",
     frameA("x=\"0\" y=\"0\" w=\"8\" h=\"8\" sourceW=\"12\" sourceH=\"8\" offsetX=\"3\""),
     "frame a: offsetX is 3; it must be -2 to 2"},
    // Ranges hold for the values as a frame keeps them (floats): 8.00000001 is kept as 8.
    {"OffsetBeyondTheKeptSize",
     frameA("x=\"0\" y=\"0\" w=\"8\" h=\"8\" sourceW=\"8.00000001\" sourceH=\"8\" "
            "offsetX=\"0.0078125\""),
     "frame a: offsetX is 0.0078125; it must be 0 to 0"},
    {"RotatedNeitherZeroNorOne",
     frameA("x=\"0\" y=\"0\" w=\"8\" h=\"8\" rotated=\"2\" sourceW=\"8\" sourceH=\"8\""),
     "frame a: rotated is \"2\"; it must be a whole number from 0 to 1"},
    {"InfiniteAtlasWidth", sheetWith("", "sheetbase.png", "width=\"inf\" height=\"16\""),
     "width is \"inf\"; it must be a whole number from 1 to 8192"},
    {"AtlasBeyondTheLargestImage", sheetWith("", "sheetbase.png", "width=\"32\" height=\"100000\""),
     "height is \"100000\"; it must be a whole number from 1 to 8192"},
    {"ZeroScale", sheetWith("", "sheetbase.png", "width=\"32\" height=\"16\" scale=\"0\""),
     "scale is 0; it must be 0.5 to 8"},
    {"NameGivenTwice",
     sheetWith(std::string("<frame name=\"a\" ") + kFrameAttrs + "/><frame name=\"a\" " +
               kFrameAttrs + "/>"),
     "frame a is given twice"},
    {"AtlasOfAnotherSize",
     sheetWith(std::string("<frame name=\"a\" ") + kFrameAttrs + "/>", "sheetbase.png",
               "width=\"64\" height=\"16\""),
     "its atlas sheetbase.png is 32 x 16 pixels, the sheet says 64 x 16"},
};

class MalformedSheet : public SceneTest, public ::testing::WithParamInterface<BadSheet> {};

TEST_P(MalformedSheet, LoggedWithFileNameAndNothingLoaded) {
    // The atlas exists with the right size in every case, so a row about the sheet's text cannot
    // fail merely because the image is absent. AtlasMissing gets its failure by naming none.png
    // instead.
    writeAtlas("sheetbase", 32, 16, {});
    // A file of its own per case keeps one case's text from being read by another, and ties the
    // logged name to this case.
    const std::string file = "bad_" + GetParam().name + ".plist";
    writeText(scratchFolder() + "/" + file, GetParam().text);
    LogCapture log;
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(file));
    // The log may be empty when this fails, so the message checks for that before it takes the
    // first line.
    EXPECT_TRUE(log.contains(file)) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_TRUE(log.contains(GetParam().logPart)) << (log.lines().empty() ? "" : log.lines()[0]);
    // Loading is all or nothing: in NameGivenTwice the first frame is good by itself, yet it must
    // not stay behind. Zero also relies on the cache being empty when the test starts.
    EXPECT_EQ(SpriteFrameCache::getInstance().getFrameCount(), 0u);
    EXPECT_FALSE(SpriteFrameCache::getInstance().isSheetLoaded(file));
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedSheet, ::testing::ValuesIn(kBadSheets),
                         [](const auto& p) { return p.param.name; });

// The ends of every range are inside it: a frame touching the atlas's right edge, its trimmed
// image against the untrimmed picture's left edge; a missing scale is the content scale.
TEST_F(SceneTest, FramesAtTheEndsOfTheRangesLoad) {
    writeAtlas("sheetbase", 32, 16, {});
    // Every value sits on its limit: 24 + 8 = 32 and 8 + 8 = 16 reach the right and bottom edges;
    // the offsets may go to (12 - 8) / 2 = 2 and (8.5 - 8) / 2 = 0.25.
    writeText(scratchFolder() + "/edges.plist",
              sheetWith("<frame name=\"edge\" x=\"24\" y=\"8\" w=\"8\" h=\"8\" sourceW=\"12\" "
                        "sourceH=\"8.5\" offsetX=\"-2\" offsetY=\"0.25\"/>",
                        "sheetbase.png", "width=\"32\" height=\"16\""));
    LogCapture log;
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("edges.plist"))
        << (log.lines().empty() ? "" : log.lines()[0]);
    const auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName("edge");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRectInPixels(), Rect2D(24, 8, 8, 8));
    EXPECT_FALSE(frame->isRotated());
    EXPECT_EQ(frame->getOffsetInPixels(), Point2D(-2.0f, 0.25f));
    // The sheet gives no scale, so the content scale of 2 applies: 12 / 2 = 6 and 8.5 / 2 = 4.25.
    EXPECT_EQ(frame->getOriginalSize(), Size2D(6.0f, 4.25f));
    SpriteFrameCache::getInstance().removeSpriteFramesFromFile("edges.plist");
}

TEST_F(SceneTest, UnreadableSheetIsLoggedByName) {
    LogCapture log;
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("nowhere.plist"));
    EXPECT_TRUE(log.contains("nowhere.plist"));
}

TEST_F(SceneTest, MissingFrameLoggedOnceAndDrawsNothing) {
    LogCapture log;
    // Two sprites ask for the same unknown name; the single log line expected below shows that the
    // second request, and drawing the frame, add no further message.
    Sprite* a = scene_->addChild(Sprite::createWithSpriteFrameName("main_nothing.png"));
    scene_->addChild(Sprite::createWithSpriteFrameName("main_nothing.png"));
    frame();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("main_nothing.png"));
    EXPECT_EQ(a->getContentSize(), Size2D(0, 0));
    EXPECT_TRUE(renderer_->getBatches().empty());
}

TEST_F(SceneTest, FramesLoadWithSizesInDesignUnitsAndUnload) {
    // g_b.png is rotated: its 8 x 24 picture takes 24 x 8 pixels of the atlas, x 32..56, clear of
    // g_a.png.
    const std::string plist = writeAtlas("goodsheet", 64, 32,
                                         {{"g_a.png", 0, 0, 20, 10, 255, 0, 0, 255},
                                          {"g_b.png", 32, 0, 8, 24, 0, 255, 0, 255, true}});
    auto& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("goodsheet.plist"));
    auto sprite = Sprite::createWithSpriteFrameName("g_a.png");
    // 20 x 10 pixels at scale 2.
    EXPECT_EQ(sprite->getContentSize(), Size2D(10, 5));
    cache.removeSpriteFramesFromFile("goodsheet.plist");
    EXPECT_FALSE(cache.hasSpriteFrame("g_a.png"));
    // The sprite keeps its frame and texture alive.
    EXPECT_EQ(sprite->getSpriteFrame()->getTexture()->getPixelsWide(), 64);
}

// Expectations are in atlas pixels rather than 0..1 texture coordinates, so a row can be compared
// with the picture's place in the atlas.
struct QuadCase {
    std::string name;
    bool rotated;
    bool flipX;
    // Expected atlas pixel (u * 64, v * 32) of the top-left and bottom-right corners.
    float tlU, tlV, brU, brV;
    // Expected local x of the top-left corner.
    float tlX;
};

std::ostream& operator<<(std::ostream& os, const QuadCase& c) {
    return os << c.name;
}

// A 20 × 10 pixel picture at (4, 2): unrotated it spans x 4..24, y 2..12; rotated it lies
// turned clockwise in x 4..14, y 2..22, its top-left at the area's top-right (14, 2).
const QuadCase kQuadCases[] = {
    {"Plain", false, false, 4, 2, 24, 12, 0},
    {"Rotated", true, false, 14, 2, 4, 22, 0},
    {"FlippedX", false, true, 4, 2, 24, 12, 10},
};

class FrameQuad : public ::testing::TestWithParam<QuadCase> {};

// A flip leaves the atlas corners as they are and swaps the positions instead: FlippedX still
// reads (4, 2) for corner 0 but puts it at local x 20 / 2 = 10.
TEST_P(FrameQuad, CornersMapToTheAtlas) {
    const QuadCase& c = GetParam();
    auto texture = std::make_shared<Texture>(nullptr, TextureInfo{nullptr, 64, 32}, "t");
    SpriteFrame frame(texture, Rect2D(4, 2, 20, 10), c.rotated, Point2D(), Size2D(20, 10), 2.0f);
    // Corner order the checks rely on: 0 is top-left, 1 bottom-left, 3 bottom-right.
    Quad q;
    ASSERT_TRUE(frame.buildQuad(nullptr, c.flipX, false, q));
    EXPECT_FLOAT_EQ(q.u[0] * 64, c.tlU);
    EXPECT_FLOAT_EQ(q.v[0] * 32, c.tlV);
    EXPECT_FLOAT_EQ(q.u[3] * 64, c.brU);
    EXPECT_FLOAT_EQ(q.v[3] * 32, c.brV);
    EXPECT_FLOAT_EQ(q.pos[0].x, c.tlX);
    // Local y grows upwards, so the top edge is at the full height, 10 / 2 = 5, in all three
    // cases.
    EXPECT_FLOAT_EQ(q.pos[0].y, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameQuad, ::testing::ValuesIn(kQuadCases),
                         [](const auto& p) { return p.param.name; });

TEST(SpriteFrameCrop, TopLeftPartKeepsTheCorner) {
    auto texture = std::make_shared<Texture>(nullptr, TextureInfo{nullptr, 64, 32}, "t");
    SpriteFrame frame(texture, Rect2D(4, 2, 20, 10), false, Point2D(), Size2D(20, 10), 2.0f);
    auto crop = frame.cropTopLeft(Size2D(3, 4));  // design units: 6 × 8 pixels
    EXPECT_EQ(crop->getRectInPixels(), Rect2D(4, 2, 6, 8));
    EXPECT_EQ(crop->getOriginalSize(), Size2D(3, 4));
    // For a rotated frame the picture's top-left is at the right of its atlas area, so cropping
    // has to move the area and not just shrink it. The crop is 8 pixels high and spans x 6..14;
    // had it kept x = 4, its corner would land at 4 + 8 = 12.
    SpriteFrame turned(texture, Rect2D(4, 2, 20, 10), true, Point2D(), Size2D(20, 10), 2.0f);
    auto turnedCrop = turned.cropTopLeft(Size2D(3, 4));
    Quad q;
    ASSERT_TRUE(turnedCrop->buildQuad(nullptr, false, false, q));
    // Same picture corner as the uncropped rotated frame: atlas (14, 2).
    EXPECT_FLOAT_EQ(q.u[0] * 64, 14.0f);
    EXPECT_FLOAT_EQ(q.v[0] * 32, 2.0f);
}

// The offset runs from the centre of the untrimmed picture to the centre of the trimmed image,
// with y upwards. Half the trimmed-away size is therefore added to it to get the lower left
// corner.
TEST(SpriteFrameTrim, OffsetPlacesTheTrimmedImage) {
    auto texture = std::make_shared<Texture>(nullptr, TextureInfo{nullptr, 64, 32}, "t");
    // 10 × 10 trimmed out of 20 × 20, its centre 4 px right and 2 px up of the picture's.
    SpriteFrame frame(texture, Rect2D(0, 0, 10, 10), false, Point2D(4, 2), Size2D(20, 20), 2.0f);
    Quad q;
    ASSERT_TRUE(frame.buildQuad(nullptr, false, false, q));
    // 9 and 7 pixels at scale 2 give 4.5 and 3.5 design units.
    EXPECT_FLOAT_EQ(q.pos[1].x, 4.5f);  // bottom-left: (20 - 10) / 2 + 4 = 9 px
    EXPECT_FLOAT_EQ(q.pos[1].y, 3.5f);  // (20 - 10) / 2 + 2 = 7 px
}

}  // namespace
}  // namespace pe::test
