/*
 * Checks the way from a sheet on disk to the corners of a drawn picture. The first tests write
 * sheets into the scratch folder and load them through SpriteFrameCache, looking at the log and
 * the frame count when a sheet is bad and at sizes and lifetime when it is good. The later ones
 * skip files and cache and build a SpriteFrame directly, then compare the quad it produces. Sizes
 * in a sheet are pixels; with a scale of 2, two of them make one design unit.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/Texture.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

// Holds no name attribute, so a case can use it as it is for a nameless frame or put a name in
// front.
const char* kFrameAttrs =
    "x=\"0\" y=\"0\" w=\"8\" h=\"8\" rotated=\"0\" sourceW=\"8\" sourceH=\"8\"";

// The default texture is the atlas that MalformedSheet writes, which leaves the frame text as the
// only thing wrong with a sheet.
std::string sheetWith(const std::string& frames, const std::string& texture = "sheetbase.png") {
    return "<?xml version=\"1.0\"?>\n<sheet version=\"1\" texture=\"" + texture +
           "\" width=\"32\" height=\"16\" scale=\"2\">" + frames + "</sheet>";
}

struct BadSheet {
    std::string name;
    std::string text;
    std::string logPart;  // what the log line must say besides the file name
};

std::ostream& operator<<(std::ostream& os, const BadSheet& c) {
    return os << c.name;
}

// OutsideAtlas: x 30 plus width 8 is 38, past the width of 32. RotatedOutsideAtlas: 20 × 4 would
// fit into 32 × 16 as it stands, but turned it is 20 high, so the check has to use the turned
// size.
const BadSheet kBadSheets[] = {
    {"NotXml", "<sheet texture=", "well-formed"},
    {"NoSheetRoot", "<frames><frame name=\"a\"/></frames>", "<sheet> root"},
    {"NoTextureName", "<sheet width=\"32\" height=\"16\"/>", "texture"},
    {"FrameWithoutName", sheetWith(std::string("<frame ") + kFrameAttrs + "/>"), "without a name"},
    {"MissingSize",
     sheetWith("<frame name=\"a\" x=\"0\" y=\"0\" w=\"8\" sourceW=\"8\" sourceH=\"8\"/>"),
     "missing or negative"},
    {"NegativeSize",
     sheetWith("<frame name=\"a\" x=\"0\" y=\"0\" w=\"-8\" h=\"8\" sourceW=\"8\" sourceH=\"8\"/>"),
     "missing or negative"},
    {"OutsideAtlas",
     sheetWith("<frame name=\"a\" x=\"30\" y=\"0\" w=\"8\" h=\"8\" sourceW=\"8\" sourceH=\"8\"/>"),
     "outside the atlas"},
    {"RotatedOutsideAtlas",
     sheetWith("<frame name=\"a\" x=\"0\" y=\"0\" w=\"20\" h=\"4\" rotated=\"1\" sourceW=\"20\" "
               "sourceH=\"4\"/>"),
     "outside the atlas"},
    {"AtlasMissing", sheetWith(std::string("<frame name=\"a\" ") + kFrameAttrs + "/>", "none.png"),
     "cannot load its atlas"},
};

class MalformedSheet : public SceneTest, public ::testing::WithParamInterface<BadSheet> {};

TEST_P(MalformedSheet, LoggedWithFileNameAndNothingLoaded) {
    // The 32 × 16 atlas really exists, so a failure comes from the sheet text. Only AtlasMissing
    // names another picture.
    writeAtlas("sheetbase", 32, 16, {});
    const std::string file = "bad_" + GetParam().name + ".plist";
    writeText(scratchFolder() + "/" + file, GetParam().text);
    LogCapture log;
    // The bare file name is enough because SetUp added the scratch folder to the search path.
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(file));
    // On failure this prints the first captured line; the test for empty keeps it from indexing an
    // empty list.
    EXPECT_TRUE(log.contains(file)) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_TRUE(log.contains(GetParam().logPart));
    // A bad sheet must leave nothing behind in the cache.
    EXPECT_EQ(SpriteFrameCache::getInstance().getFrameCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedSheet, ::testing::ValuesIn(kBadSheets),
                         [](const auto& p) { return p.param.name; });

TEST_F(SceneTest, UnreadableSheetIsLoggedByName) {
    LogCapture log;
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("nowhere.plist"));
    EXPECT_TRUE(log.contains("nowhere.plist"));
}

TEST_F(SceneTest, MissingFrameLoggedOnceAndDrawsNothing) {
    LogCapture log;
    Sprite* a = scene_->addChild(Sprite::createWithSpriteFrameName("main_nothing.png"));
    // The second sprite asks for the same missing name, and the log must still hold a single line.
    scene_->addChild(Sprite::createWithSpriteFrameName("main_nothing.png"));
    frame();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("main_nothing.png"));
    EXPECT_EQ(a->getContentSize(), Size2D(0, 0));
    // Both sprites are in the scene when the frame is drawn, yet they add no batch.
    EXPECT_TRUE(renderer_->getBatches().empty());
}

TEST_F(SceneTest, FramesLoadWithSizesInDesignUnitsAndUnload) {
    // The second frame is rotated: its 8 × 24 picture takes 24 × 8 atlas pixels, x 32 to 56, and
    // so stays inside the width of 64.
    const std::string plist = writeAtlas("goodsheet", 64, 32,
                                         {{"g_a.png", 0, 0, 20, 10, 255, 0, 0, 255},
                                          {"g_b.png", 32, 0, 8, 24, 0, 255, 0, 255, true}});
    auto& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("goodsheet.plist"));
    auto sprite = Sprite::createWithSpriteFrameName("g_a.png");
    // 20 × 10 pixels at scale 2 are 10 × 5 design units.
    EXPECT_EQ(sprite->getContentSize(), Size2D(10, 5));
    cache.removeSpriteFramesFromFile("goodsheet.plist");
    EXPECT_FALSE(cache.hasSpriteFrame("g_a.png"));
    // The sprite keeps its frame and texture alive.
    EXPECT_EQ(sprite->getSpriteFrame()->getTexture()->getPixelsWide(), 64);
}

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

TEST_P(FrameQuad, CornersMapToTheAtlas) {
    const QuadCase& c = GetParam();
    // There is no image behind this texture. The 64 × 32 size is what the atlas coordinates are
    // worked out from.
    auto texture = std::make_shared<Texture>(nullptr, TextureInfo{nullptr, 64, 32}, "t");
    SpriteFrame frame(texture, Rect2D(4, 2, 20, 10), c.rotated, Point2D(), Size2D(20, 10), 2.0f);
    Quad q;
    ASSERT_TRUE(frame.buildQuad(nullptr, c.flipX, false, q));
    // Corner 0 is the picture's top-left and corner 3 its bottom-right. Multiplying by the texture
    // size turns the 0..1 coordinates back into pixels.
    EXPECT_FLOAT_EQ(q.u[0] * 64, c.tlU);
    EXPECT_FLOAT_EQ(q.v[0] * 32, c.tlV);
    EXPECT_FLOAT_EQ(q.u[3] * 64, c.brU);
    EXPECT_FLOAT_EQ(q.v[3] * 32, c.brV);
    // Flipping leaves the atlas coordinates alone and swaps the positions: the picture's top-left
    // moves to the right edge, 20 px / 2 = 10.
    EXPECT_FLOAT_EQ(q.pos[0].x, c.tlX);
    // y grows upwards, so the top edge lies at the full height, 10 px / 2 = 5.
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
    SpriteFrame turned(texture, Rect2D(4, 2, 20, 10), true, Point2D(), Size2D(20, 10), 2.0f);
    // The 6 × 8 pixel crop lies turned as 8 × 6. To keep the picture's corner at x 14 its area has
    // to start at 14 - 8 = 6; leaving the start at 4 would put the corner at 12.
    auto turnedCrop = turned.cropTopLeft(Size2D(3, 4));
    Quad q;
    ASSERT_TRUE(turnedCrop->buildQuad(nullptr, false, false, q));
    // Same picture corner as the uncropped rotated frame: atlas (14, 2).
    EXPECT_FLOAT_EQ(q.u[0] * 64, 14.0f);
    EXPECT_FLOAT_EQ(q.v[0] * 32, 2.0f);
}

TEST(SpriteFrameTrim, OffsetPlacesTheTrimmedImage) {
    auto texture = std::make_shared<Texture>(nullptr, TextureInfo{nullptr, 64, 32}, "t");
    // 10 × 10 trimmed out of 20 × 20, its centre 4 px right and 2 px up of the picture's.
    SpriteFrame frame(texture, Rect2D(0, 0, 10, 10), false, Point2D(4, 2), Size2D(20, 20), 2.0f);
    Quad q;
    // Corner 1 is the bottom-left. The trimmed image is placed inside the full 20 × 20 picture,
    // and the pixel sums below are halved into design units.
    ASSERT_TRUE(frame.buildQuad(nullptr, false, false, q));
    EXPECT_FLOAT_EQ(q.pos[1].x, 4.5f);  // bottom-left: (20 - 10) / 2 + 4 = 9 px
    EXPECT_FLOAT_EQ(q.pos[1].y, 3.5f);  // (20 - 10) / 2 + 2 = 7 px
}

}  // namespace
}  // namespace pe::test
