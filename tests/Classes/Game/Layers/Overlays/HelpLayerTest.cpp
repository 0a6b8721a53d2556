/*
 * The help overlay is shown on a test scene and checked for its layout, its closing and its use of
 * memory. The layout cases run on several screen shapes and compare the picture and the line above
 * it with worked-out sizes. The touch cases tap during the closing fade and count how often the
 * delegate is told to start the game, which must be once and only after the fade. The remaining
 * tests cover closing without a delegate, the blinking line, and loading and releasing the sheet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/Game/Layers/Overlays/HelpLayer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TextureCache.h"
#include "tests/Classes/Game/Layers/Overlays/OverlayTestSupport.h"
#include "tests/Classes/Native/RecordingNativeBackend.h"

namespace {

constexpr const char* kSheet = "help_gameimage.plist";
constexpr const char* kPicture = "help_help_en.png";

class RecordingHelpDelegate : public HelpDelegate {
  public:
    // A count and not a flag, so that a second start would be noticed.
    int starts = 0;
    void startGame() override { ++starts; }
};

class HelpLayerTest : public game::test::GameSceneTest {
  protected:
    // The scene takes ownership and the caller gets a plain pointer, which is no longer valid once
    // the layer has closed. Tests then look for the layer by its tag, 6, instead.
    HelpLayer* show() {
        auto layer = HelpLayer::create();
        EXPECT_NE(layer, nullptr);
        layer->setDelegate(&delegate_);
        return scene()->addChild(std::move(layer), 6, 6);
    }

    RecordingNativeBackend native_;
    RecordingHelpDelegate delegate_;
};

// --- the picture's size and place, by screen height ---

struct PictureCase {
    const char* name;
    // 640 pixels are 320 units, so 960 gives a screen 480 units high and 1136 one of 568.
    int frameHeight;      // pixels at 640 wide
    // In design units; the test turns it into pixels with the frame's scale.
    float pictureHeight;  // 0: the shipped picture
    float shownHeight;
    // Where the picture's centre lies as a share of the screen height: 0.55 of 568 is 312.4.
    float centreYFraction;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

// A picture is at most 0.75 of the screen high, and low enough for the 30-unit line 10 above
// it to stay below the top band of the pause button and the progress bar (50 units).
const PictureCase kPictureCases[] = {
    // 2 x (480 - 50 - 30 - 10 - 240) = 300 < 360.
    {"TallPictureOn480IsScaledTo300", 960, 400.0f, 300.0f, 0.5f},
    {"ShippedPictureOn480IsKept", 960, 0.0f, 300.0f, 0.5f},
    // 2 x (568 - 50 - 30 - 10 - 312.4) = 331.2 < 426.
    {"TallPictureOn568IsScaledTo331", 1136, 500.0f, 331.2f, 0.55f},
    {"ShippedPictureOn568SitsHigher", 1136, 0.0f, 300.0f, 0.55f},
    // A landscape window shows the widest shape, 426.7 high, between bars:
    // 2 x (426.7 - 50 - 30 - 10 - 213.3) = 246.7 < 320.
    {"TallPictureOnALandscapeWindowIsScaledTo247", 480, 400.0f, 246.67f, 0.5f},
    {"ShippedPictureOnALandscapeWindowIsScaledTo247", 480, 0.0f, 246.67f, 0.5f},
};

class HelpPictureTest : public HelpLayerTest, public ::testing::WithParamInterface<PictureCase> {
  protected:
    void SetUp() override {
        // Set before the base SetUp, so that whatever is built there already sees this case's
        // screen shape.
        setFrameSize(640, GetParam().frameHeight);
        HelpLayerTest::SetUp();
    }
};

TEST_P(HelpPictureTest, AtMostThreeQuartersOfTheScreenWithTheLineAboveItBelowTheTopBand) {
    if (GetParam().pictureHeight > 0.0f) {
        // The same picture, untrimmed to a taller size (the layer's own load of the loaded
        // sheet only counts, so this frame stays).
        loadSheet(kSheet);
        auto& cache = pe::SpriteFrameCache::getInstance();
        auto shipped = cache.getSpriteFrameByName(kPicture);
        ASSERT_NE(shipped, nullptr);
        const float scale = shipped->getScale();
        const Size2D original = shipped->getOriginalSizeInPixels();
        // Replaces the cached frame under the same name. Texture and pixel rectangle stay; only
        // the untrimmed height changes, and that is the height the layout has to work with. This
        // must happen before show(), which makes the layer.
        cache.addSpriteFrame(std::make_shared<pe::SpriteFrame>(
                                 shipped->getTexture(), shipped->getRectInPixels(),
                                 shipped->isRotated(), shipped->getOffsetInPixels(),
                                 Size2D(original.width, GetParam().pictureHeight * scale), scale),
                             kPicture);
    }
    HelpLayer* layer = show();
    const float h = pe::Director::getInstance().getVisibleSize().height;
    auto* picture = layer->getChildByTag<pe::Sprite>(HelpLayer::kHelpTag);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->getSpriteFrame(), nullptr);
    const Rect2D box = picture->getBoundingBox();
    // The expected heights are rounded to two decimals (246.67 for 246.666...), hence the
    // tolerance.
    EXPECT_NEAR(box.size.height, GetParam().shownHeight, 0.01f);
    EXPECT_FLOAT_EQ(box.origin.y + box.size.height / 2.0f, GetParam().centreYFraction * h);
    EXPECT_FLOAT_EQ(box.origin.x + box.size.width / 2.0f, 160.0f);

    const pe::Node* line = layer->getChildByTag(HelpLayer::kTapTag);
    ASSERT_NE(line, nullptr);
    const Rect2D lineBox = line->getBoundingBox();
    EXPECT_FLOAT_EQ(lineBox.origin.y, box.origin.y + box.size.height + 10.0f);
    // For a picture scaled to 300 on a 480 screen the top is at 240 + 150 = 390, so the line
    // reaches from 400 to 430, exactly the limit of 480 - 50. The slack covers rounding.
    EXPECT_LE(lineBox.getMaxY(), h - HelpLayer::kTopBand + 0.01f);
    EXPECT_FLOAT_EQ(lineBox.origin.x + lineBox.size.width / 2.0f, 160.0f);
    auto* dim = layer->getChildByTag<pe::LayerColor>(HelpLayer::kDimTag);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 128);
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpPictureTest, ::testing::ValuesIn(kPictureCases),
                         [](const ::testing::TestParamInfo<PictureCase>& p) {
                             return std::string(p.param.name);
                         });

// --- touches ---

struct TouchCase {
    const char* name;
    // In ascending order, since the test's clock only runs forward. Equal times mean that no frame
    // passes between the touches.
    std::vector<float> tapTimes;  // seconds after the layer is shown; all within the fade
};

void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

const TouchCase kTouchCases[] = {
    {"OneTouch", {0.0f}},
    {"SecondTouchDuringTheFade", {0.0f, 0.05f}},
    {"ManyTouchesDuringTheFade", {0.0f, 0.02f, 0.04f, 0.06f, 0.08f}},
    {"TwoFingersAtOnce", {0.0f, 0.0f}},
};

class HelpTouchTest : public HelpLayerTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(HelpTouchTest, OnlyTheFirstTouchStartsTheGameAfterTheFade) {
    // Counts the touches that get past the layer; the zero expected at the end shows that it
    // swallows them all, also while it fades.
    overlay_test::TouchCounter below(*scene());
    HelpLayer* layer = show();
    float clock = 0.0f;
    int finger = 0;
    for (float at : GetParam().tapTimes) {
        // Only the time since the last tap is run: for taps at 0 and 0.05 that is 0.05 s before
        // the second.
        if (at > clock) {
            run(at - clock, 0.01f);
            clock = at;
        }
        // Each tap is a different finger at a slightly different place, so the later ones are new
        // touches and not repeats of the first.
        tap(Point2D(50.0f + 10.0f * static_cast<float>(finger), 100.0f), finger);
        ++finger;
    }
    EXPECT_TRUE(layer->getIsClosing());
    // One fade, whatever the number of touches.
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(delegate_.starts, 0);  // not before the fade has ended
    // Runs what is left of the 0.1 s fade and 0.02 s more; after a last tap at 0.08 that is 0.04
    // s. The layer is gone afterwards, so its pointer is not used again.
    run(0.1f - clock + 0.02f, 0.01f);
    EXPECT_EQ(delegate_.starts, 1);
    EXPECT_EQ(scene()->getChildByTag(6), nullptr);
    // Half a second more, to catch a start that comes late or twice.
    run(0.5f);
    EXPECT_EQ(delegate_.starts, 1);
    EXPECT_EQ(below.began, 0);
    // The whole list is compared, so one extra native call of whatever kind fails the test.
    EXPECT_EQ(native_.calls, std::vector<std::string>{"showIconAd(0)"});
}

INSTANTIATE_TEST_SUITE_P(Touches, HelpTouchTest, ::testing::ValuesIn(kTouchCases),
                         [](const ::testing::TestParamInfo<TouchCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(HelpLayerTest, FadesOutAsAWholeAndClosesWithoutADelegate) {
    HelpLayer* layer = show();
    // Takes away the delegate that show() has set; closing must work without one.
    layer->setDelegate(nullptr);
    tap(Point2D(160.0f, 240.0f));
    run(0.05f, 0.01f);
    const auto* dim = layer->getChildByTag<pe::LayerColor>(HelpLayer::kDimTag);
    EXPECT_NEAR(layer->getOpacity(), 128, 4);
    // Half-way through the fade the layer is at about 128. The dimming has 128 of its own, so it
    // is displayed at 128 x 128 / 255, about 64.
    EXPECT_NEAR(dim->getDisplayedOpacity(), 64, 4);
    run(0.07f, 0.01f);
    EXPECT_EQ(scene()->getChildByTag(6), nullptr);
    EXPECT_EQ(delegate_.starts, 0);
}

// One way takes 0.75 s, so the line is dimmest at 0.75 s, full again at 1.5 s and dimmest again at
// 2.25 s.
TEST_F(HelpLayerTest, TapLineBlinksBetween51And255) {
    HelpLayer* layer = show();
    const pe::Node* line = layer->getChildByTag(HelpLayer::kTapTag);
    EXPECT_EQ(line->getOpacity(), 255);
    run(0.75f, 0.01f);
    EXPECT_NEAR(line->getOpacity(), 51, 3);
    run(0.75f, 0.01f);
    EXPECT_NEAR(line->getOpacity(), 255, 3);
    run(0.75f, 0.01f);
    EXPECT_NEAR(line->getOpacity(), 51, 3);
}

TEST_F(HelpLayerTest, LoadsItsSheetWhenMadeAndReleasesItWhenDestroyed) {
    auto& frames = pe::SpriteFrameCache::getInstance();
    // The sheet must not be loaded yet, or the check after show() would prove nothing about the
    // layer.
    ASSERT_FALSE(frames.isSheetLoaded(kSheet));
    HelpLayer* layer = show();
    EXPECT_TRUE(frames.isSheetLoaded(kSheet));
    EXPECT_NE(pe::TextureCache::getInstance().getTextureForKey("help_gameimage.png"), nullptr);
    layer->removeFromParent();
    // One frame passes between the removal and the checks, so a release that comes as late as that
    // frame still counts.
    run(1.0f / 60.0f);
    EXPECT_FALSE(frames.isSheetLoaded(kSheet));
    EXPECT_FALSE(frames.hasSpriteFrame(kPicture));
    EXPECT_EQ(pe::TextureCache::getInstance().getTextureForKey("help_gameimage.png"), nullptr);
}

}  // namespace
