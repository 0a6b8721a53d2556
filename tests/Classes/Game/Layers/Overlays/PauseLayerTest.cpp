/*
 * Exercises the pause window through real taps: a button reports to the delegate once and closes
 * the window, a tap elsewhere is swallowed, and the layout and pictures follow the language. The
 * shared fixture loads the sheet, adds the layer under tag 7 and finds buttons by tag, while two
 * recorders keep the delegate reports and the native calls. Tests must show the layer before
 * asking for a button, and take the button's screen position before tapping, because the tap
 * removes the window.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/Overlays/PauseLayer.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "tests/Classes/Game/Layers/Overlays/OverlayTestSupport.h"
#include "tests/Classes/Native/RecordingNativeBackend.h"

namespace {

// Counts instead of setting flags, so a button that reported twice would give 2 and fail the
// comparison.
class RecordingPauseDelegate : public PauseDelegate {
  public:
    int restarts = 0;
    int titles = 0;
    void restartTouched() override { ++restarts; }
    void titleTouched() override { ++titles; }
};

class PauseLayerTest : public game::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("main_gameimage.plist");
    }

    PauseLayer* show(PauseDelegate* delegate) {
        auto layer = PauseLayer::createWithDelegate(delegate);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // compiles only in functions returning void.
        EXPECT_NE(layer, nullptr);
        return scene()->addChild(std::move(layer), 7, 7);
    }
    // Walks from the layer to the window, its menu and then the item. The window and the menu are
    // used without a null check, so both must exist; the item itself may come back null, which the
    // language test asserts on.
    static pe::MenuItemSprite* button(PauseLayer& layer, int tag) {
        auto* window = layer.getChildByTag(PauseLayer::kFrameTag);
        auto* menu = window->getChildByTag<pe::Menu>(PauseLayer::kMenuTag);
        return menu->getChildByTag<pe::MenuItemSprite>(tag);
    }

    // Built with the fixture, so it exists before SetUp() and before show() creates a layer.
    RecordingNativeBackend native_;
    RecordingPauseDelegate delegate_;
};

struct ButtonCase {
    const char* name;
    int buttonTag;
    // Expected totals for both callbacks, so {1, 0} also fails if restart triggers the title
    // callback as well.
    int restarts;
    int titles;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

const ButtonCase kButtonCases[] = {
    {"Restart", PauseLayer::kRestartButtonTag, 1, 0},
    {"Title", PauseLayer::kTitleButtonTag, 0, 1},
};

class PauseButtonTest : public PauseLayerTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PauseButtonTest, ReportsOnceAndRemovesTheWindow) {
    PauseLayer* layer = show(&delegate_);
    EXPECT_EQ(native_.calls, std::vector<std::string>{"showIconAd(4)"});
    const Point2D at = overlay_test::screenCentre(*button(*layer, GetParam().buttonTag));
    tap(at);
    EXPECT_EQ(delegate_.restarts, GetParam().restarts);
    EXPECT_EQ(delegate_.titles, GetParam().titles);
    EXPECT_EQ(scene()->getChildByTag(7), nullptr);
    // The comparison covers the whole list, so an extra or reordered call fails too. The outer
    // parentheses keep the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ(native_.calls, (std::vector<std::string>{"showIconAd(4)", "showIconAd(0)"}));
    // The window is gone: the same place does nothing more.
    run(0.1f);
    tap(at);
    EXPECT_EQ(delegate_.restarts, GetParam().restarts);
    EXPECT_EQ(delegate_.titles, GetParam().titles);
}

// A null delegate must not stop either button from closing the window.
TEST_P(PauseButtonTest, ClosesWithoutADelegate) {
    PauseLayer* layer = show(nullptr);
    tap(overlay_test::screenCentre(*button(*layer, GetParam().buttonTag)));
    EXPECT_EQ(scene()->getChildByTag(7), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseButtonTest, ::testing::ValuesIn(kButtonCases),
                         [](const ::testing::TestParamInfo<ButtonCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(PauseLayerTest, TouchesElsewhereAreTakenAndDoNothing) {
    overlay_test::TouchCounter below(*scene());
    show(&delegate_);
    tap(Point2D(10.0f, 470.0f));
    EXPECT_EQ(below.began, 0);
    // The counters only go up from zero, so a zero sum means that neither callback ran.
    EXPECT_EQ(delegate_.restarts + delegate_.titles, 0);
    EXPECT_NE(scene()->getChildByTag(7), nullptr);
}

struct LanguageCase {
    const char* name;
    bool japanese;
    const char* restartFrame;
    const char* titleFrame;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

const LanguageCase kLanguageCases[] = {
    {"English", false, "pause_game_en.png", "pause_title_en.png"},
    {"Japanese", true, "pause_game_jp.png", "pause_title_jp.png"},
};

class PauseLanguageTest : public PauseLayerTest,
                          public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(PauseLanguageTest, WindowAboveTheBottomWithTheButtonsStackedInIt) {
    // The layer gets no language argument, so the setting has to be in place before show() builds
    // the buttons.
    setJapanese(GetParam().japanese);
    PauseLayer* layer = show(&delegate_);
    auto& cache = pe::SpriteFrameCache::getInstance();

    auto* dim = layer->getChildByTag<pe::LayerColor>(PauseLayer::kDimTag);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 128);
    const pe::Node* window = layer->getChildByTag(PauseLayer::kFrameTag);
    ASSERT_NE(window, nullptr);
    // Measures the lower edge of the box, so the check holds whatever anchor point the window
    // uses.
    EXPECT_FLOAT_EQ(window->getBoundingBox().origin.y, PauseLayer::kBottomMargin);
    EXPECT_FLOAT_EQ(window->getPosition().x, 160.0f);

    const struct {
        int tag;
        const char* frame;
    } buttons[] = {{PauseLayer::kRestartButtonTag, GetParam().restartFrame},
                   {PauseLayer::kTitleButtonTag, GetParam().titleFrame}};
    for (const auto& b : buttons) {
        pe::MenuItemSprite* item = button(*layer, b.tag);
        ASSERT_NE(item, nullptr) << b.frame;
        auto* normal = dynamic_cast<pe::Sprite*>(item->getNormalImage());
        auto* pressed = dynamic_cast<pe::Sprite*>(item->getSelectedImage());
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(pressed, nullptr);
        // Both states must use the very same cached frame, compared by identity; only the tint on
        // the pressed image tells them apart.
        EXPECT_EQ(normal->getSpriteFrame(), cache.getSpriteFrameByName(b.frame)) << b.frame;
        EXPECT_EQ(pressed->getSpriteFrame(), cache.getSpriteFrameByName(b.frame)) << b.frame;
        EXPECT_EQ(pressed->getColor(), kPressedTint);
    }
    // Restart above title, half a button's height apart, centred in the window.
    const Rect2D restart = button(*layer, PauseLayer::kRestartButtonTag)->getBoundingBox();
    const Rect2D title = button(*layer, PauseLayer::kTitleButtonTag)->getBoundingBox();
    // The gap runs from the top of title to the bottom of restart, with y growing upwards. With
    // buttons 40 high and title at y 20, title ends at 60, so restart must start at 80 to leave
    // 20.
    EXPECT_FLOAT_EQ(restart.origin.y - (title.origin.y + title.size.height),
                    restart.size.height / 2.0f);
    // Window and buttons have different parents, so their centres are compared in world
    // coordinates. Button centres at y 100 and 160, for example, need the window's centre at 130.
    const Point2D centre = overlay_test::screenCentre(*window);
    const Point2D restartCentre = overlay_test::screenCentre(*button(*layer, 0));
    const Point2D titleCentre = overlay_test::screenCentre(*button(*layer, 1));
    EXPECT_FLOAT_EQ((restartCentre.y + titleCentre.y) / 2.0f, centre.y);
    EXPECT_FLOAT_EQ(restartCentre.x, centre.x);
}

INSTANTIATE_TEST_SUITE_P(Languages, PauseLanguageTest, ::testing::ValuesIn(kLanguageCases),
                         [](const ::testing::TestParamInfo<LanguageCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
