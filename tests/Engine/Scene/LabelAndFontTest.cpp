/*
 * Tests the size, drawing and error handling of text labels on the null renderer. The bitmap font
 * fixture writes a small font and its page into the scratch folder and empties the font cache
 * around each test. On top of it, tables check layouts, malformed fonts and fonts that fail to
 * load, reading the results from the label's content size, the recorded batches and the log. A
 * last test covers labels made from a TrueType file.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Scene/BitmapFont.h"
#include "Engine/Scene/Label.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

// A font of lineHeight 20 px: '1' is 10 px wide advancing 12, '%' 16 advancing 18.
const char* kFont =
    "info face=\"Test\" size=20\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"fontpage.png\"\n"
    "chars count=2\n"
    "char id=49 x=0 y=0 width=10 height=16 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\n"
    "char id=37 x=16 y=0 width=16 height=16 xoffset=0 yoffset=2 xadvance=18 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=49 second=37 amount=-2\n";

class BitmapLabel : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The page is 64 x 32, the size the font's common line declares, and must be there before
        // a label loads the font.
        writeAtlas("fontpage", 64, 32, {});
        writeText(scratchFolder() + "/test.fnt", kFont);
        // The cache outlives a single test, so without this a font or a failure remembered under
        // the same name could be used in place of the file just written.
        BitmapFont::purgeCache();
    }
    void TearDown() override {
        BitmapFont::purgeCache();
        SceneTest::TearDown();
    }
};

struct LayoutCase {
    std::string name;
    std::string text;
    float width;  // design units (pixels / 2)
    float height;
    std::size_t quads;
};

std::ostream& operator<<(std::ostream& os, const LayoutCase& c) {
    return os << c.name;
}

// A line is as wide as the sum of its advances, not of its glyph pictures: "1" is 12 px and so 6
// units, though its picture is 10 px wide. Each line adds 20 px, 10 units, to the height. For
// "1\n11" the wider line gives 24 px = 12 units, and the line break draws no quad. The unknown "x"
// adds neither width nor quad. Empty text keeps the height of one line.
const LayoutCase kLayouts[] = {
    {"OneGlyph", "1", 6, 10, 1},
    {"Pair", "11", 12, 10, 2},
    {"KerningApplies", "1%", 14, 10, 2},  // 12 - 2 + 18 = 28 px
    {"TwoLinesWidestWins", "1\n11", 12, 20, 3},
    {"UnknownGlyphsSkipped", "1x1", 12, 10, 2},
    {"Empty", "", 0, 10, 0},
};

class BitmapLayout : public BitmapLabel, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(BitmapLayout, SizeAndGlyphCount) {
    const LayoutCase& c = GetParam();
    Label* label = scene_->addChild(Label::createWithBMFont("test.fnt", c.text));
    EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
    EXPECT_FLOAT_EQ(label->getContentSize().height, c.height);
    frame();
    // Summed over all batches, so this check does not depend on how the glyphs are batched.
    std::size_t quads = 0;
    for (const auto& b : renderer_->getBatches()) {
        quads += static_cast<std::size_t>(b.quads);
    }
    EXPECT_EQ(quads, c.quads);
}

INSTANTIATE_TEST_SUITE_P(Table, BitmapLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& p) { return p.param.name; });

TEST_F(BitmapLabel, SetStringRelayoutsAndGlyphsBatchTogether) {
    Label* label = scene_->addChild(Label::createWithBMFont("test.fnt", "1"));
    label->setString("111%");
    // The third "1" advances 12 - 2 = 10 because of its kerning with "%". The sum is 52 px, 26
    // units.
    EXPECT_FLOAT_EQ(label->getContentSize().width, (12 + 12 + 10 + 18) / 2.0f);
    frame();
    // All glyphs come from the same page texture, so one batch has to carry the four quads.
    ASSERT_EQ(renderer_->getBatches().size(), 1u);
    EXPECT_EQ(renderer_->getBatches()[0].quads, 4);
}

struct BadFont {
    std::string name;
    std::string text;
    std::string logPart;
};

std::ostream& operator<<(std::ostream& os, const BadFont& c) {
    return os << c.name;
}

// Line numbers in the messages count from 1. 1114112 is 0x110000, one past the last Unicode code
// point. 2147483647 still fits an int, so it is refused for its range and not for failing to
// parse. The glyph at x = 60 with width 10 ends at 70, beyond the page's 64; that font declares no
// page size, so the 64 x 32 in the message comes from the picture itself. The binary case gives
// its length because it contains zero bytes.
const BadFont kBadFonts[] = {
    {"NoCommon",
     "page id=0 file=\"fontpage.png\"\nchar id=49 x=0 y=0 width=1 height=1 xoffset=0 "
     "yoffset=0 xadvance=1\n",
     "lacks"},
    {"BadCommon", "common lineHeight=zero base=16\n", "bad common"},
    {"CharMissingField",
     "common lineHeight=20 base=16\npage id=0 file=\"fontpage.png\"\nchar id=49 x=0 y=0 width=10\n",
     "bad char"},
    {"NegativeWidth",
     "common lineHeight=20 base=16\npage id=0 file=\"fontpage.png\"\nchar id=49 x=0 y=0 width=-1 "
     "height=1 xoffset=0 yoffset=0 xadvance=1\n",
     "bad char"},
    {"NoPage",
     "common lineHeight=20 base=16\nchar id=49 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 "
     "xadvance=1\n",
     "lacks"},
    {"PageMissing",
     "common lineHeight=20 base=16\npage id=0 file=\"nopage.png\"\nchar id=49 x=0 y=0 width=1 "
     "height=1 xoffset=0 yoffset=0 xadvance=1\n",
     "cannot load its page"},
    {"Binary", std::string("BMF\3\1\0\0\0", 8), "lacks"},
    // Every metric a whole number within the page's range, so no sum of them overflows.
    {"AdvanceBeyondTheIntRange",
     "common lineHeight=20 base=16\npage id=0 file=\"fontpage.png\"\nchar id=49 x=0 y=0 width=1 "
     "height=1 xoffset=0 yoffset=0 xadvance=99999999999\n",
     "line 3: bad char line: xadvance is \"99999999999\", not a whole number from -8192 to 8192"},
    {"CodePointBeyondUnicode",
     "common lineHeight=20 base=16\npage id=0 file=\"fontpage.png\"\nchar id=1114112 x=0 y=0 "
     "width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",
     "bad char line: id is \"1114112\""},
    {"HugeLineHeight", "common lineHeight=2147483647 base=16\n",
     "bad common line: lineHeight is \"2147483647\""},
    {"BadKerning",
     "common lineHeight=20 base=16\npage id=0 file=\"fontpage.png\"\nchar id=49 x=0 y=0 width=1 "
     "height=1 xoffset=0 yoffset=0 xadvance=1\nkerning first=49 second=x amount=-2\n",
     "line 4: bad kerning line: second is \"x\""},
    {"GlyphOutsideThePage",
     "common lineHeight=20 base=16\npage id=0 file=\"fontpage.png\"\nchar id=49 x=60 y=0 "
     "width=10 height=16 xoffset=0 yoffset=0 xadvance=12\n",
     "char 49 (10 x 16 pixels at 60, 0) lies outside its 64 x 32 page"},
};

class MalformedFont : public BitmapLabel, public ::testing::WithParamInterface<BadFont> {};

TEST_P(MalformedFont, LoggedAndLabelEmpty) {
    const std::string file = "bad_" + GetParam().name + ".fnt";
    writeText(scratchFolder() + "/" + file, GetParam().text);
    LogCapture log;
    Label* label = scene_->addChild(Label::createWithBMFont(file, "11"));
    EXPECT_TRUE(log.contains(file));
    EXPECT_TRUE(log.contains(GetParam().logPart));
    // With a good font "11" would be 12 x 10. Even the height is 0 here, unlike empty text in a
    // good font, which keeps one line's height.
    EXPECT_EQ(label->getContentSize(), Size2D(0, 0));
    frame();
    EXPECT_TRUE(renderer_->getBatches().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedFont, ::testing::ValuesIn(kBadFonts),
                         [](const auto& p) { return p.param.name; });

struct FailedFont {
    std::string name;
    std::string file;
    std::string text;  // empty: no file at all
};

std::ostream& operator<<(std::ostream& os, const FailedFont& c) {
    return os << c.name;
}

// One font for each stage at which loading can fail: opening the file, reading its lines, and
// loading the page it names.
const FailedFont kFailedFonts[] = {
    {"Missing", "absent_font.fnt", ""},
    {"Malformed", "malformed_font.fnt", "common lineHeight=zero base=16\n"},
    {"PageMissing", "pageless_font.fnt",
     "common lineHeight=20 base=16\npage id=0 file=\"nopage.png\"\nchar id=49 x=0 y=0 width=1 "
     "height=1 xoffset=0 yoffset=0 xadvance=1\n"},
};

class FailedFontLoad : public BitmapLabel, public ::testing::WithParamInterface<FailedFont> {};

// A screen makes a label of its font for every number it shows: the font that cannot be loaded
// is reported once, not once a label.
TEST_P(FailedFontLoad, IsLoggedOnceForAllItsLabels) {
    const FailedFont& c = GetParam();
    if (!c.text.empty()) {
        writeText(scratchFolder() + "/" + c.file, c.text);
    }
    LogCapture log;
    scene_->addChild(Label::createWithBMFont(c.file, "1"));
    // One failure may log more than one line, so the first label's count is the measure for the
    // later ones, not a fixed 1.
    const std::size_t firstLabel = log.lines().size();
    ASSERT_GE(firstLabel, 1u);
    EXPECT_TRUE(log.contains(c.file));
    for (int i = 0; i < 30; ++i) {
        Label* label = scene_->addChild(Label::createWithBMFont(c.file, "11"));
        EXPECT_EQ(label->getContentSize(), Size2D(0, 0));
    }
    // Thirty further labels have added nothing to the log, so the failure itself is remembered.
    EXPECT_EQ(log.lines().size(), firstLabel);
    // Forgotten with the loaded fonts: a later engine reads the file again.
    BitmapFont::purgeCache();
    // The purge forgets failures too, so the same lines are logged a second time and the total
    // doubles.
    scene_->addChild(Label::createWithBMFont(c.file, "1"));
    EXPECT_EQ(log.lines().size(), 2 * firstLabel);
}

INSTANTIATE_TEST_SUITE_P(Table, FailedFontLoad, ::testing::ValuesIn(kFailedFonts),
                         [](const auto& p) { return p.param.name; });

TEST_F(BitmapLabel, MissingFontFileIsLogged) {
    LogCapture log;
    auto label = Label::createWithBMFont("absent.fnt", "1");
    EXPECT_TRUE(log.contains("absent.fnt"));
}

TEST_F(SceneTest, TrueTypeLabelSizeFollowsTheRasterisedText) {
    // The content does not matter, as the null renderer works out the size from the text alone;
    // the file just has to exist under this name.
    writeText(scratchFolder() + "/fake.ttf", "not really a font");
    // "STAGE 3" has 7 characters with the space, so at size 23 the width is 7 * 11.5 = 80.5. The
    // height is the full 23, not halved as the bitmap font's pixels are.
    Label* label = scene_->addChild(Label::createWithTTF("STAGE 3", "fake.ttf", 23));
    // The null renderer makes each character size/2 pixels wide and the text size high.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 7 * 23 / 2.0f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 23.0f);
    // A label is anchored at its centre unless told otherwise.
    EXPECT_EQ(label->getAnchorPoint(), Point2D(0.5f, 0.5f));
}

}  // namespace
}  // namespace pe::test
