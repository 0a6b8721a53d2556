/*
 * Builds a screen of captioned samples in the constructor, then drives a progress bar and a
 * shrinking spotlight from update. The add methods create nodes, hand their ownership to the scene
 * tree through addChild and keep raw pointers to the few that change later. update uses those
 * pointers unchecked, so all the add methods run before updates are scheduled. Once the scene has
 * fully entered, two timers start: one taps the sound toggle, the other replaces the scene after
 * the spotlight has closed.
 */
#include "FirstDemoScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "DemoApp.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/MenuItemToggle.h"
#include "Engine/Scene/ProgressBar.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TransitionFade.h"
#include "SecondDemoScene.h"

using namespace pe;

namespace {

constexpr float kSpotStart = 1.0f;      // seconds: the spotlight starts closing
constexpr float kSpotLength = 2.5f;     // seconds to close
constexpr float kFadeAt = 4.0f;         // seconds: fade to the second scene
constexpr float kSpotDiameter = 72.0f;  // design units of the disc frame

// The caller owns the sprite until addChild takes it. The result is used unchecked, so the frame
// must be registered before the call.
std::unique_ptr<Sprite> picture(const char* frame, float x, float y) {
    auto s = Sprite::createWithSpriteFrameName(frame);
    s->setPosition(x, y);
    return s;
}

// Collects demo_walk_1.png to demo_walk_4.png in playing order. With a delay of 0.1 s one pass
// takes 0.4 s.
std::shared_ptr<Animation> walkAnimation(float delayPerFrame) {
    auto a = std::make_shared<Animation>();
    for (int i = 1; i <= 4; ++i) {
        a->frames.push_back(SpriteFrameCache::getInstance().getSpriteFrameByName(
            "demo_walk_" + std::to_string(i) + ".png"));
    }
    a->delayPerUnit = delayPerFrame;
    return a;
}

}  // namespace

std::unique_ptr<FirstDemoScene> FirstDemoScene::create() {
    return std::make_unique<FirstDemoScene>();
}

FirstDemoScene::FirstDemoScene() {
    // Order matters for what covers what: the backdrop at -1 lies behind the samples, the menu at
    // 5 above them and the dimming layer at 10 over both.
    addChild(LayerColor::create(Color4B(108, 192, 216, 255)), -1);
    addLooks();
    addActions();
    addLabelsAndMenu();
    addProgressAndSpotlight();
    // Comes last because update dereferences bar_, percentLabel_ and spot_, which are null until
    // addProgressAndSpotlight has run.
    scheduleUpdate();
}

// Returns the label so that a caller can keep it and change the text later, as addLabelsAndMenu
// does with toggleLabel_.
Label* FirstDemoScene::caption(const char* text, float x, float y) {
    Label* l = addChild(Label::createWithTTF(text, DemoApp::kLatinFont, 7));
    l->setPosition(x, y);
    l->setColor(Rgb8(20, 40, 60));
    return l;
}

// Row of looks: plain, tinted, rotated, flipped, faded, and a parent cascading its opacity.
void FirstDemoScene::addLooks() {
    const float y = 360;
    addChild(picture("demo_square.png", 30, y));
    caption("plain", 30, y - 22);
    Sprite* tinted = addChild(picture("demo_square.png", 80, y));
    tinted->setColor(Rgb8(243, 152, 0));
    caption("tint", 80, y - 22);
    Sprite* rotated = addChild(picture("demo_arrow.png", 130, y));
    rotated->setRotation(-30.0f);
    caption("rotate", 130, y - 22);
    Sprite* flipped = addChild(picture("demo_arrow.png", 180, y));
    flipped->setFlippedX(true);
    flipped->setColor(Rgb8(142, 195, 31));
    caption("flip", 180, y - 22);
    Sprite* faded = addChild(picture("demo_star.png", 230, y));
    faded->setOpacity(90);
    caption("opacity", 230, y - 22);
    Node* group = addChild(Node::create());
    group->setPosition(280, y);
    // A plain node draws nothing itself, so its opacity shows only by cascading. Neither star sets
    // an opacity of its own; both take the group's 110 and keep their own tint.
    group->setCascadeOpacityEnabled(true);
    group->setOpacity(110);
    Sprite* a = group->addChild(picture("demo_star.png", -9, 4));
    a->setColor(Rgb8(230, 0, 18));
    Sprite* b = group->addChild(picture("demo_star.png", 9, -4));
    b->setColor(Rgb8(29, 43, 205));
    caption("cascade", 280, y - 22);
}

// One sprite per action kind.
void FirstDemoScene::addActions() {
    float y = 290;
    Sprite* mover = addChild(picture("demo_square.png", 25, y));
    mover->setScale(0.6f);
    // The way back targets the absolute start, so rounding cannot add up over the loops. x runs
    // from 25 to 55 and back, centred on the caption at 40.
    mover->runAction(repeatForever(sequence(moveBy(0.8f, {30, 0}), moveTo(0.8f, {25, y}))));
    caption("move", 40, y - 22);
    Sprite* jumper = addChild(picture("demo_star.png", 90, y - 8));
    jumper->setScale(0.7f);
    jumper->setColor(Rgb8(255, 230, 0));
    jumper->runAction(repeatForever(sequence(jumpBy(0.6f, {0, 0}, 18.0f), delay(0.2f))));
    caption("jump", 90, y - 22);
    Sprite* spinner = addChild(picture("demo_arrow.png", 135, y));
    spinner->runAction(repeatForever(rotateBy(1.5f, 360.0f)));
    caption("rotate", 135, y - 22);
    Sprite* pulse = addChild(picture("demo_square.png", 180, y));
    pulse->setColor(Rgb8(230, 0, 18));
    // Both targets are absolute scales: after a first step up from 1.0 the square swings between
    // 1.2 and 0.5.
    pulse->runAction(repeatForever(
        sequence(easeOut(scaleTo(0.5f, 1.2f), 2.0f), easeIn(scaleTo(0.5f, 0.5f), 2.0f))));
    caption("scale, ease", 180, y - 22);
    Sprite* blinker = addChild(picture("demo_star.png", 225, y));
    blinker->runAction(repeatForever(sequence(fadeTo(0.4f, 60), fadeIn(0.4f))));
    caption("fade", 225, y - 22);
    Sprite* tinter = addChild(picture("demo_square.png", 270, y));
    tinter->runAction(
        repeatForever(sequence(tintTo(0.6f, Rgb8(29, 43, 105)), tintTo(0.6f, Rgb8(248, 182, 43)))));
    caption("tint", 270, y - 22);

    y = 225;
    Sprite* walker = addChild(picture("demo_walk_1.png", 20, y));
    // Two endless actions share the walker: this one changes its frame, the next one its position.
    walker->runAction(repeatForever(animate(walkAnimation(0.1f))));
    // The flips sit between the moves, so the walker turns at x = 80 and again at x = 20, once
    // each per 3 s loop.
    walker->runAction(repeatForever(
        sequence(moveTo(1.5f, {80, y}), call([walker] { walker->setFlippedX(true); }),
                 moveTo(1.5f, {20, y}), call([walker] { walker->setFlippedX(false); }))));
    caption("frames, call", 50, y - 22);
    Sprite* peek = addChild(picture("demo_square.png", 115, y));
    peek->setColor(Rgb8(137, 137, 137));
    peek->runAction(repeatForever(sequence(delay(0.3f), hide(), delay(0.3f), show())));
    caption("show, hide", 115, y - 22);
    Sprite* both = addChild(picture("demo_arrow.png", 160, y));
    // Each half turns by 180 degrees, so a 1.2 s loop ends at a full turn and at scale 1.0 and
    // repeats without a jump.
    both->runAction(repeatForever(sequence(spawn(rotateBy(0.6f, 180.0f), scaleTo(0.6f, 0.6f)),
                                           spawn(rotateBy(0.6f, 180.0f), scaleTo(0.6f, 1.0f)))));
    caption("spawn", 160, y - 22);
    // Sparks that rise, fade and remove themselves.
    Node* fountain = addChild(Node::create());
    fountain->setPosition(210, y - 10);
    // A spark every 0.3 s, each living 0.9 s, keeps about three on screen. removeSelf must stay
    // last in the sequence; without it faded sparks would pile up under the fountain.
    fountain->schedule(
        [fountain](float) {
            Sprite* spark = fountain->addChild(Sprite::createWithSpriteFrameName("demo_star.png"));
            spark->setScale(0.4f);
            spark->setColor(Rgb8(255, 120, 200));
            spark->runAction(sequence(spawn(moveBy(0.9f, {0, 30}), fadeOut(0.9f)), removeSelf()));
        },
        0.3f, "spark");
    caption("remove self", 210, y - 22);
    callLabel_ = addChild(Label::createWithBMFont("demo_font.fnt", "0"));
    callLabel_->setScale(0.5f);
    callLabel_->setPosition(270, y);
    // The counter is raised before it is shown, so the first call replaces the initial 0 with 1.
    callLabel_->runAction(repeatForever(
        sequence(delay(0.25f), call([this] { callLabel_->setString(std::to_string(++calls_)); }))));
    caption("repeat, call", 270, y - 22);
}

void FirstDemoScene::addLabelsAndMenu() {
    const Size2D size = Director::getInstance().getVisibleSize();
    Label* title = addChild(Label::createWithTTF("Plovantis engine demo", DemoApp::kLatinFont, 18));
    title->setPosition(size.width / 2, size.height - 24);
    Label* ja =
        addChild(Label::createWithTTF("日本語のラベルも書けます", DemoApp::kJapaneseFont, 14));
    ja->setPosition(size.width / 2, size.height - 48);
    ja->setColor(Rgb8(29, 43, 105));
    Label* bitmap = addChild(Label::createWithBMFont("demo_font.fnt", "Bitmap font 57%/100%"));
    bitmap->setScale(0.5f);
    bitmap->setColor(Rgb8(230, 0, 18));
    bitmap->setPosition(size.width / 2, size.height - 72);

    // The item takes ownership of both looks, so the pressed one is a second sprite of the same
    // frame, greyed.
    auto pressed = Sprite::createWithSpriteFrameName("demo_button.png");
    pressed->setColor(Rgb8(166, 166, 166));
    auto button = MenuItemSprite::create(Sprite::createWithSpriteFrameName("demo_button.png"),
                                         std::move(pressed));
    button->setCallback([](MenuItem* item) {
        item->runAction(sequence(scaleTo(0.1f, 1.2f), delay(0.025f), scaleTo(0.05f, 1.0f)));
    });
    // A child of the button, placed in the button's own coordinates, so it grows with it when the
    // callback scales the item.
    Label* text = button->addChild(Label::createWithTTF("PRESS", DemoApp::kLatinFont, 11), 5);
    text->setPosition(40, 14);
    std::vector<std::unique_ptr<MenuItem>> states;
    // The order fixes the indexes the callback below tests: 0 is sound on, 1 is sound off.
    states.push_back(
        MenuItemSprite::create(Sprite::createWithSpriteFrameName("demo_sound_on.png")));
    states.push_back(
        MenuItemSprite::create(Sprite::createWithSpriteFrameName("demo_sound_off.png")));
    // The cast relies on the callback receiving the toggle itself. toggleLabel_ is still null when
    // the lambda is made; it is read only on a press, after the end of this method has set it.
    auto toggle = MenuItemToggle::create(std::move(states), [this](MenuItem* item) {
        const auto index = static_cast<MenuItemToggle*>(item)->getSelectedIndex();
        toggleLabel_->setString(index == 0 ? "toggle: sound on" : "toggle: sound off");
    });
    Menu* menu = addChild(Menu::create(), 5);
    menu->addItem(std::move(button));
    menu->addItem(std::move(toggle));
    menu->alignItemsHorizontallyWithPadding(16);
    menu->setPosition(size.width / 2, 160);
    toggleLabel_ = caption("toggle: sound on", size.width / 2, 132);
}

void FirstDemoScene::addProgressAndSpotlight() {
    const Size2D size = Director::getInstance().getVisibleSize();
    Sprite* back = addChild(picture("demo_bar.png", size.width / 2, 90));
    back->setColor(Rgb8(137, 137, 137));
    auto fill = Sprite::createWithSpriteFrameName("demo_bar.png");
    fill->setColor(Rgb8(142, 195, 31));
    auto bar = ProgressBar::create(std::move(fill));
    // The midpoint at the left and a change rate in x alone make the fill grow rightwards over the
    // grey copy of the same frame.
    bar->setMidpoint(Point2D(0, 0));
    bar->setBarChangeRate(Point2D(1, 0));
    bar->setPosition(size.width / 2, 90);
    bar_ = addChild(std::move(bar));
    percentLabel_ = addChild(Label::createWithBMFont("demo_font.fnt", "0%/100%"));
    percentLabel_->setScale(0.4f);
    // Anchored at its right edge, so the text extends to the left as the number gains digits.
    percentLabel_->setAnchorPoint(Point2D(1, 0));
    percentLabel_->setPosition(size.width / 2 + 60 * 0.95f, 98);
    caption("bar progress (rotated frame)", size.width / 2, 68);

    // The spotlight: a dimming layer with a hole that closes on the middle of the screen.
    auto stencil = Node::create();
    // The pointer survives the move of stencil below: the move passes ownership on and leaves the
    // nodes where they are.
    spot_ = stencil->addChild(picture("demo_spot.png", size.width / 2, size.height / 2));
    auto clip = ClippingNode::create(std::move(stencil));
    // Without inversion the dark layer would show inside the disc only.
    clip->setInverted(true);
    clip->setAlphaThreshold(0.01f);
    clip->addChild(LayerColor::create(Color4B(0, 0, 0, 170)));
    addChild(std::move(clip), 10);
    // Matches the scale update computes before the closing starts, so the first frame does not
    // jump. The radius equals the visible height, which covers the corners for widths up to about
    // 1.7 times the height.
    spot_->setScale(2.0f * size.height / kSpotDiameter);
}

void FirstDemoScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    // Press the toggle through the event dispatcher, as a finger would.
    scheduleOnce(
        [this](float) {
            Touch t;
            // Aims at the toggle, right of the menu's centre and at the menu's height of 160. The
            // offset of 38 depends on the item sizes and padding, so a change of the menu's layout
            // must be carried over here.
            t.location = convertToWorldSpace(Point2D(getContentSize().width / 2 + 38, 160));
            auto& dispatcher = Director::getInstance().getEventDispatcher();
            // Began and Ended at the same point within one timer call make a complete tap.
            dispatcher.dispatchTouches(TouchPhase::Began, {t});
            dispatcher.dispatchTouches(TouchPhase::Ended, {t});
        },
        1.2f, "press");
    scheduleOnce(
        [](float) {
            // The second scene is built when the timer fires, not while this one is being set up.
            Director::getInstance().replaceScene(
                TransitionFade::create(1.0f, SecondDemoScene::create()));
        },
        kFadeAt, "next");
}

void FirstDemoScene::update(float dt) {
    time_ += dt;
    // Reaches 100 after 3 s and is held there: 1.5 s gives 50.
    const float p = std::min(100.0f, time_ / 3.0f * 100.0f);
    bar_->setPercentage(p);
    char text[32];
    // The cast drops the fraction: after 1 s p is about 33.3 and the text reads 33%/100%.
    std::snprintf(text, sizeof text, "%d%%/100%%", static_cast<int>(p));
    percentLabel_->setString(text);
    const Size2D size = Director::getInstance().getVisibleSize();
    // t stays 0 for the first second and 1 from 3.5 s on. Halfway, at 2.25 s and with a height of
    // 480, the radius is 240 + 20 = 260 and the scale 520 / 72, about 7.2.
    const float t = std::clamp((time_ - kSpotStart) / kSpotLength, 0.0f, 1.0f);
    const float radius = size.height * (1.0f - t) + 40.0f * t;
    spot_->setScale(radius * 2.0f / kSpotDiameter);
}
