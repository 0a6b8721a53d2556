/*
 * Tests menus by sending touches and progress bars by reading the part they show. Touches go
 * straight to the event dispatcher, so presses, callbacks and image changes are checked without
 * running a frame; tests of what is drawn call frame() and read the renderer's vertices. The menu
 * and bar tests share one fixture with a single 40 x 20 pixel picture, which is 20 x 10 design
 * units. Tables cover blocked menus, colour and opacity cascades, alignment and bar rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Scene/Director.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/MenuItemToggle.h"
#include "Engine/Scene/ProgressBar.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "SceneTestSupport.h"

namespace pe::test {
namespace {

class MenuTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        writeAtlas("menusheet", 64, 32, {{"btn.png", 0, 0, 40, 20, 255, 255, 255, 255}});
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("menusheet.plist"));
    }
    // A 20 × 10 unit button whose pressed image is the frame tinted grey.
    std::unique_ptr<MenuItemSprite> button(MenuItem::Callback cb) {
        auto pressed = Sprite::createWithSpriteFrameName("btn.png");
        pressed->setColor(Rgb8(166, 166, 166));
        // The null argument is the disabled image, which these buttons do without. The picture is
        // the same for both states, and the grey tint tells them apart.
        return MenuItemSprite::create(Sprite::createWithSpriteFrameName("btn.png"),
                                      std::move(pressed), nullptr, std::move(cb));
    }
    // Sends one touch at a position in design units. Began and Ended must carry the same id to be
    // one gesture, which the default of 0 ensures.
    void touch(TouchPhase phase, float x, float y, int id = 0) {
        Touch t;
        t.id = id;
        t.location = Point2D(x, y);
        Director::getInstance().getEventDispatcher().dispatchTouches(phase, {t});
    }
    void tap(float x, float y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }
};

TEST_F(MenuTest, PressShowsSelectedImageAndEndActivates) {
    int presses = 0;
    Menu* menu = scene_->addChild(Menu::create());
    menu->setPosition(100, 100);
    // addItem() takes ownership and returns the base type; the cast is valid because button()
    // makes a MenuItemSprite.
    auto* item = static_cast<MenuItemSprite*>(menu->addItem(button([&](MenuItem*) { ++presses; })));
    // The item sits at its menu's position (100, 100) and measures 20 x 10 units, so this point is
    // on it but not at its exact position.
    touch(TouchPhase::Began, 105, 102);
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // A press only selects the item; the callback waits for the touch to end on it.
    EXPECT_EQ(presses, 0);
    touch(TouchPhase::Ended, 105, 102);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, EndingOffTheItemDoesNotActivate) {
    int presses = 0;
    Menu* menu = scene_->addChild(Menu::create());
    menu->setPosition(100, 100);
    menu->addItem(button([&](MenuItem*) { ++presses; }));
    touch(TouchPhase::Began, 100, 100);
    // (200, 200) is far outside the 20 x 10 button, so the touch ends off the item that it began
    // on.
    touch(TouchPhase::Moved, 200, 200);
    touch(TouchPhase::Ended, 200, 200);
    EXPECT_EQ(presses, 0);
}

struct BlockCase {
    std::string name;
    bool disableItem;
    bool disableMenu;
    bool hideParent;
};

std::ostream& operator<<(std::ostream& os, const BlockCase& c) {
    return os << c.name;
}

class MenuBlocked : public MenuTest, public ::testing::WithParamInterface<BlockCase> {};

// Two equal buttons lie at the same place, the blocked one above in z-order. The tap must skip the
// blocked button without being swallowed by it, so the lower one fires exactly once.
TEST_P(MenuBlocked, NoCallbackAndTouchPassesBelow) {
    const BlockCase& c = GetParam();
    int below = 0;
    int presses = 0;
    Menu* under = scene_->addChild(Menu::create(), 0);
    under->setPosition(100, 100);
    under->addItem(button([&](MenuItem*) { ++below; }));
    Node* holder = scene_->addChild(Node::create(), 1);
    Menu* menu = holder->addChild(Menu::create());
    menu->setPosition(100, 100);
    MenuItem* item = menu->addItem(button([&](MenuItem*) { ++presses; }));
    item->setEnabled(!c.disableItem);
    menu->setEnabled(!c.disableMenu);
    // Hides the parent and not the menu, so the menu's own visible flag stays set and the touch
    // code has to look at its ancestors.
    holder->setVisible(!c.hideParent);
    tap(100, 100);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(below, 1);
}

// Each case turns on a single flag, so every reason for blocking is shown to be enough by itself.
INSTANTIATE_TEST_SUITE_P(Table, MenuBlocked,
                         ::testing::Values(BlockCase{"DisabledItem", true, false, false},
                                           BlockCase{"DisabledMenu", false, true, false},
                                           BlockCase{"HiddenAncestor", false, false, true}),
                         [](const auto& p) { return p.param.name; });

TEST_F(MenuTest, DisabledItemShowsDisabledImage) {
    auto disabled = Sprite::createWithSpriteFrameName("btn.png");
    disabled->setColor(Rgb8(51, 51, 51));
    auto item = MenuItemSprite::create(Sprite::createWithSpriteFrameName("btn.png"), nullptr,
                                       std::move(disabled));
    // The item belongs to no menu or scene and no frame runs, so setEnabled() itself has to switch
    // the images.
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    item->setEnabled(true);
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ToggleCyclesStatesBeforeItsCallback) {
    std::vector<std::size_t> seen;
    std::vector<std::unique_ptr<MenuItem>> states;
    // The states get empty callbacks, so the toggle's own callback is what reports a tap.
    states.push_back(button({}));
    states.push_back(button({}));
    states.push_back(button({}));
    auto toggle = MenuItemToggle::create(std::move(states), [&](MenuItem* m) {
        // The argument is the toggle and not the state that was tapped, so its index can be read
        // from it.
        seen.push_back(static_cast<MenuItemToggle*>(m)->getSelectedIndex());
    });
    toggle->setSelectedIndex(1);
    Menu* menu = scene_->addChild(Menu::create());
    menu->setPosition(50, 50);
    menu->addItem(std::move(toggle));
    for (int i = 0; i < 3; ++i) {
        tap(50, 50);
    }
    // Starting at index 1 of three states, the taps lead to 2, then wrap to 0, then 1. The new
    // index is already set when the callback reads it; otherwise the list would begin with 1.
    EXPECT_EQ(seen, (std::vector<std::size_t>{2, 0, 1}));
}

// Buttons pulse, popups fade in with their menus, pressed pictures are grey: what is set on
// the menu, the button or a cascading parent reaches the drawn picture.
struct CascadeCase {
    std::string name;
    bool toggle;  // the button is a toggle of picture states
    // A plain function pointer, so the lambdas in the table may not capture anything. They get all
    // three nodes and change the one their case is about.
    void (*apply)(Node& parent, Menu& menu, MenuItem& item);
    Color4B drawn;
};

std::ostream& operator<<(std::ostream& os, const CascadeCase& c) {
    return os << c.name;
}

// The pictures are white and opaque, so the value set on a node appears unchanged in the drawn
// vertices: opacity 51 gives alpha 51 and a grey of 166 gives 166 in each channel.
const CascadeCase kCascades[] = {
    {"FadedButton", false, [](Node&, Menu&, MenuItem& i) { i.setOpacity(51); },
     Color4B(255, 255, 255, 51)},
    {"TintedButton", false, [](Node&, Menu&, MenuItem& i) { i.setColor(Rgb8(166, 166, 166)); },
     Color4B(166, 166, 166, 255)},
    {"FadedMenu", false, [](Node&, Menu& m, MenuItem&) { m.setOpacity(51); },
     Color4B(255, 255, 255, 51)},
    {"FadedPopupFrame", false,
     [](Node& p, Menu&, MenuItem&) {
         // A plain Node has its cascade switched on here, whereas the cases for menus and items
         // rely on those types passing their values on without it.
         p.setCascadeOpacityEnabled(true);
         p.setOpacity(102);
     },
     Color4B(255, 255, 255, 102)},
    {"FadedToggle", true, [](Node&, Menu&, MenuItem& i) { i.setOpacity(51); },
     Color4B(255, 255, 255, 51)},
};

class MenuCascade : public MenuTest, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(MenuCascade, ReachesTheDrawnPicture) {
    Node* parent = scene_->addChild(Node::create());
    Menu* menu = parent->addChild(Menu::create());
    menu->setPosition(100, 100);
    std::unique_ptr<MenuItem> item;
    if (GetParam().toggle) {
        std::vector<std::unique_ptr<MenuItem>> states;
        states.push_back(button({}));
        states.push_back(button({}));
        item = MenuItemToggle::create(std::move(states));
    } else {
        item = button({});
    }
    // The menu owns the item from here on; the returned pointer is what the case changes.
    MenuItem* shown = menu->addItem(std::move(item));
    GetParam().apply(*parent, *menu, *shown);
    frame();
    ASSERT_EQ(renderer_->getVertices().size(), 4u);  // only the normal picture is drawn
    for (const Vertex& v : renderer_->getVertices()) {
        EXPECT_EQ(v.color, GetParam().drawn);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MenuCascade, ::testing::ValuesIn(kCascades),
                         [](const auto& p) { return p.param.name; });

// The callback removes the menu that holds the very button being activated. Either may be gone
// when the callback returns, so the code that calls it must not use them afterwards.
TEST_F(MenuTest, CallbackMayRemoveItsOwnMenu) {
    Menu* menu = scene_->addChild(Menu::create());
    menu->setPosition(100, 100);
    menu->addItem(button([menu](MenuItem*) { menu->removeFromParent(); }));
    tap(100, 100);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

struct AlignCase {
    std::string name;
    bool vertical;
    float padding;
    // One position per item, so the length of the list also sets how many buttons the test adds.
    std::vector<Point2D> expected;
};

std::ostream& operator<<(std::ostream& os, const AlignCase& c) {
    return os << c.name;
}

class MenuAlign : public MenuTest, public ::testing::WithParamInterface<AlignCase> {};

// Neighbours are one item size plus the padding apart, and the row is centred on 0. Three items
// stacked with padding 5 step by 10 + 5 = 15, giving 15, 0 and -15 with the first on top; side by
// side with padding 10 they step by 20 + 10 = 30, from left to right.
TEST_P(MenuAlign, ItemsCentredOnTheOrigin) {
    const AlignCase& c = GetParam();
    Menu* menu = scene_->addChild(Menu::create());
    std::vector<MenuItem*> items;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        items.push_back(menu->addItem(button({})));
    }
    if (c.vertical) {
        menu->alignItemsVerticallyWithPadding(c.padding);
    } else {
        menu->alignItemsHorizontallyWithPadding(c.padding);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Read without running a frame, so the align call has to set the positions at once.
        EXPECT_EQ(items[i]->getPosition(), c.expected[i]) << "item " << i;
    }
}

// Items are 20 × 10 design units.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuAlign,
    ::testing::Values(AlignCase{"OneVertical", true, 12.5f, {{0, 0}}},
                      AlignCase{"TwoVertical", true, 10, {{0, 10}, {0, -10}}},
                      AlignCase{"ThreeVertical", true, 5, {{0, 15}, {0, 0}, {0, -15}}},
                      AlignCase{"ThreeHorizontal", false, 10, {{-30, 0}, {0, 0}, {30, 0}}}),
    [](const auto& p) { return p.param.name; });

struct BarCase {
    std::string name;
    // The point, as a fraction of the bar's size, that the shown part grows from: 0 is the left or
    // bottom edge, 1 the right or top.
    Point2D midpoint;
    // Says per axis whether the size follows the percentage: 1 follows it, 0 keeps the full size.
    Point2D rate;
    float percentage;
    Rect2D shown;  // content space of a 100 × 20 bar
};

std::ostream& operator<<(std::ostream& os, const BarCase& c) {
    return os << c.name;
}

// On each axis the start is the midpoint times the part not shown. A quarter from the right is 25
// wide and begins at 1 * (100 - 25) = 75; 40 percent from the middle begins at 0.5 * (100 - 40) =
// 30.
const BarCase kBars[] = {
    {"FromLeftHalf", {0, 0}, {1, 0}, 50, Rect2D(0, 0, 50, 20)},
    {"FromLeftClampedHigh", {0, 0}, {1, 0}, 150, Rect2D(0, 0, 100, 20)},
    {"FromLeftClampedLow", {0, 0}, {1, 0}, -5, Rect2D(0, 0, 0, 20)},
    {"FromRightQuarter", {1, 0}, {1, 0}, 25, Rect2D(75, 0, 25, 20)},
    {"FromMiddle", {0.5f, 0.5f}, {1, 0}, 40, Rect2D(30, 0, 40, 20)},
    {"Upward", {0, 0}, {0, 1}, 50, Rect2D(0, 0, 100, 10)},
};

class BarShown : public MenuTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarShown, RectangleForPercentage) {
    const BarCase& c = GetParam();
    auto sprite = Sprite::createWithSpriteFrameName("btn.png");
    auto bar = ProgressBar::create(std::move(sprite));
    bar->setScale(1.0f);
    // Replaces the size taken from the sprite, so that the table can use round numbers.
    bar->setContentSize(Size2D(100, 20));
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percentage);
    EXPECT_EQ(bar->getShownRect(), c.shown);
    // The getter returns the clamped value, so 150 reads back as 100 and -5 as 0.
    EXPECT_FLOAT_EQ(bar->getPercentage(), std::clamp(c.percentage, 0.0f, 100.0f));
}

INSTANTIATE_TEST_SUITE_P(Table, BarShown, ::testing::ValuesIn(kBars),
                         [](const auto& p) { return p.param.name; });

TEST_F(MenuTest, BarAtHalfDrawsHalfTheFrame) {
    auto bar = ProgressBar::create(Sprite::createWithSpriteFrameName("btn.png"));
    bar->setMidpoint(Point2D(0, 0));
    bar->setBarChangeRate(Point2D(1, 0));
    bar->setPercentage(50);
    // Puts the bar's lower left corner at the scene's origin, so that its pixels begin at x 0.
    bar->setAnchorPoint(Point2D(0, 0));
    scene_->addChild(std::move(bar));
    frame();
    ASSERT_EQ(renderer_->getVertices().size(), 4u);
    // Pixels (view: 2 px per unit): from x 0 to 20 of the 40 px wide bar; u from 0 to 20/64.
    const Vertex& tl = renderer_->getVertices()[0];
    // The first and last of the quad's four vertices are opposite corners, so together they give
    // the drawn extent.
    const Vertex& br = renderer_->getVertices()[3];
    EXPECT_FLOAT_EQ(tl.x, 0.0f);
    EXPECT_FLOAT_EQ(br.x, 20.0f);
    EXPECT_FLOAT_EQ(br.u, 20.0f / 64.0f);
}

}  // namespace
}  // namespace pe::test
