/*
 * Puts up a question with yes and no buttons and hands the answer to the delegate. A random upward
 * shift is drawn once, before anything is placed, and goes both to the native rectangle
 * advertisement and to the frame, so the two move together. Placement starts from the frame: the
 * question and the menu are positioned from its bounding box. Either answer first closes the layer
 * and then calls the delegate, with one flag shared by both buttons so that a single answer is
 * reported.
 */
#include "Classes/Scenes/SplashLayer.h"

#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/KeyRoles.h"
#include "Classes/Common/PictureButton.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Scenes/SplashDelegate.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/Sprite.h"

namespace {

constexpr float kFrameBottom = 60.0f;      // above the screen's bottom, before the shift
constexpr float kQuestionFromTop = 27.5f;  // question centre below the frame's top
constexpr float kButtonGap = 20.0f;
constexpr float kButtonAboveBand = 32.5f;  // button centre above the advertisement band

// Each name holds one "%s", which init looks for and replaces without checking that it was found,
// so a new name must keep it. An unknown type shows the share question, but yesTouched then
// reports just the closing.
const char* questionFrame(int type) {
    switch (type) {
        case SplashLayer::kTypeReview:
            return "splash_str_review_%s.png";
        case SplashLayer::kTypeRanking:
            return "splash_str_ranking_%s.png";
        default:
            return "splash_str_tweet_%s.png";
    }
}

}  // namespace

std::unique_ptr<SplashLayer> SplashLayer::createWithDelegate(SplashDelegate* delegate, int type) {
    auto layer = std::unique_ptr<SplashLayer>(new SplashLayer());
    if (!layer->init(delegate, type)) {
        return nullptr;
    }
    return layer;
}

bool SplashLayer::init(SplashDelegate* d, int type) {
    if (!ModalLayer::init()) {
        return false;
    }
    delegate = d;
    splashType = type;
    // Must come before layout(), which adds shiftY to the frame's height.
    shiftPositionY();

    addChild(pe::LayerColor::create(pe::Color4B(0, 0, 0, 128)), kDimTag, kDimTag);
    auto frame = pe::Sprite::createWithSpriteFrameName("splash_frame.png");
    // Anchored at the middle of its bottom edge, so the y given in layout() is the frame's bottom
    // whatever the picture's height.
    frame->setAnchorPoint(Point2D(0.5f, 0.0f));
    addChild(std::move(frame), kFrameTag, kFrameTag);

    // The prompt pictures use "ja" for Japanese (the other screens' pictures use "jp").
    std::string question = questionFrame(type);
    // The 2 is the length of "%s": "splash_str_review_%s.png" becomes "splash_str_review_ja.png"
    // or "splash_str_review_en.png".
    question.replace(question.find("%s"), 2, CommonFunction::isJapanese() ? "ja" : "en");
    addChild(pe::Sprite::createWithSpriteFrameName(question), kQuestionTag, kQuestionTag);

    auto menu = pe::Menu::create();
    pe::MenuItem* yes =
        menu->addItem(PictureButton::create("splash_btn_yes.png",
                                            [this](pe::MenuItem* item) { yesTouched(item); }),
                      0, kYesTag);
    pe::MenuItem* no = menu->addItem(
        PictureButton::create("splash_btn_no.png", [this](pe::MenuItem* item) { noTouched(item); }),
        0, kNoTag);
    // Index 1 makes "no" the default button. onKeyPressed relies on this: the back key presses
    // whatever the default is.
    focus_.setButtons({yes, no}, 1);
    menu->alignItemsHorizontallyWithPadding(kButtonGap);
    addChild(std::move(menu), kMenuTag, kMenuTag);
    layout();
    return true;
}

void SplashLayer::layout() {
    pe::Node* frame = getChildByTag(kFrameTag);
    // Without the frame there is no box to measure from, so nothing is placed.
    if (frame == nullptr) {
        return;
    }
    frame->setPosition(winCenter.x, static_cast<float>(shiftY) + kFrameBottom);
    // Read after the frame has moved, so the box already includes the shift.
    const Rect2D box = frame->getBoundingBox();
    const float midX = box.origin.x + box.size.width / 2.0f;
    if (pe::Node* question = getChildByTag(kQuestionTag)) {
        question->setPosition(midX, box.origin.y + box.size.height - kQuestionFromTop);
    }
    if (pe::Node* menu = getChildByTag(kMenuTag)) {
        // With a shift of 20 the frame's bottom is at 80, and the buttons' centre at 80 + 10 + 250
        // + 32.5 = 372.5.
        menu->setPosition(midX, box.origin.y + 10.0f + kAdBandHeight + kButtonAboveBand);
    }
}

void SplashLayer::shiftPositionY() {
    shiftY = CommonFunction::getRandomInt(0, 10) * 5;
    platformLog("%s shiftY : %d", "void SplashLayer::shiftPositionY()", shiftY);
    NativeExt::NativeInterface::shiftSplashRectAd(shiftY);
}

void SplashLayer::onEnter() {
    ModalLayer::onEnter();
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdEndingPrompt);
}

void SplashLayer::onKeyPressed(pe::KeyCode key) {
    // Back answers through the button itself, so it takes the same path as a touch, and returns so
    // that the focus does not handle the key as well.
    if (KeyRoles::isBack(key)) {
        if (pe::MenuItem* no = focus_.getDefault(); MenuFocus::canPress(no)) {
            no->activate();
        }
        return;
    }
    focus_.handleKey(key);
}

void SplashLayer::yesTouched(pe::MenuItem*) {
    if (isClosing_) {
        return;
    }
    isClosing_ = true;
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    // The delegate and type are copied before closing, so the reports below do not read the
    // layer's fields.
    SplashDelegate* d = delegate;
    const int type = splashType;
    // Removal is deferred to the end of the frame step, so this object stays valid below.
    menuCloseCallBack();
    if (d == nullptr) {
        return;
    }
    d->splashCloseTouched();
    switch (type) {
        case kTypeShare:
            d->twitterTouched();
            break;
        case kTypeReview:
            d->reviewTouched();
            break;
        case kTypeRanking:
            d->rankingTouched();
            break;
        default:
            break;
    }
}

// Runs the same guard and closing as yesTouched but reports the closing alone.
void SplashLayer::noTouched(pe::MenuItem*) {
    if (isClosing_) {
        return;
    }
    isClosing_ = true;
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    SplashDelegate* d = delegate;
    menuCloseCallBack();
    if (d != nullptr) {
        d->splashCloseTouched();
    }
}
