/*
 * Counts a loading percentage up on a timed schedule, then offers a start button that hands
 * control to the delegate. Creation builds the hidden button, the looping tip and the label, draws
 * the pauses and places the parts by tag. The count starts once the enter transition is over; the
 * step that reaches 100 schedules a short delay, after which tip and label give way to the button.
 * A touch and a confirm key end in the same handler, which accepts a single start.
 */
#include "Classes/Scenes/LoadingLayer.h"

#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/KeyRoles.h"
#include "Classes/Common/MenuFocus.h"
#include "Classes/Common/PictureButton.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Scenes/LoadingDelegate.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/Sprite.h"

namespace {
// Schedule names. They differ so that stopping the count by its key leaves the delayed end call
// alone.
const char* const kProgressKey = "progress";
const char* const kEndKey = "endProgress";

std::string percentText(int percent) {
    return std::to_string(percent) + " %";
}
}  // namespace

LoadingLayer::LoadingLayer() = default;

std::unique_ptr<LoadingLayer> LoadingLayer::createWithDelegate(LoadingDelegate* delegate) {
    std::unique_ptr<LoadingLayer> layer(new LoadingLayer());
    if (!layer->initWithDelegate(delegate)) {
        return nullptr;
    }
    return layer;
}

bool LoadingLayer::initWithDelegate(LoadingDelegate* d) {
    if (!ModalLayer::init()) {
        return false;
    }
    delegate = d;
    setBG();
    setParts();
    setDelayTimes();
    // Needs the children from setParts(), because it finds them by tag and measures the label.
    layout();
    return true;
}

void LoadingLayer::setBG() {
    addChild(pe::LayerColor::create(pe::Color4B(0, 0, 0, 128)), kShadeTag, kShadeTag);
}

void LoadingLayer::setParts() {
    const std::string suffix = CommonFunction::getLanguageSuffix();
    const std::string startFrame = "loading_start_" + suffix + ".png";
    auto start = PictureButton::create(startFrame, Rgb8(51, 51, 51),
                                       [this](pe::MenuItem*) { startTouched(); });
    auto menu = pe::Menu::create();
    menu->addItem(std::move(start), kStartItemTag, kStartItemTag);
    menu->setPosition(0.0f, 0.0f);
    // Hidden and disabled until endUpdateProgress(); the item already exists, so layout() can
    // place it during the count.
    menu->setVisible(false);
    menu->setEnabled(false);
    addChild(std::move(menu), kMenuTag, kMenuTag);

    auto label = pe::Label::createWithBMFont(numberFont, percentText(0));
    label->setScale(kLabelScale);
    // Matches the "0 %" just put on the label, so updateProgress() leaves the text alone until the
    // count reaches 1.
    shownPercent = 0;

    const std::string tips = "loading_text_" + suffix + "_%d.png";
    auto tip = pe::Sprite::createWithSpriteFrameName(CommonFunction::frameName(tips, 1));
    tip->setAnchorPoint(Point2D(0.5f, 0.0f));
    // Four pictures at 0.5 s each make a loop of 2 s, which runs until endUpdateProgress() stops
    // it.
    tip->runAction(pe::repeatForever(CommonFunction::createAnimate(tips, 1, 4, kTipSeconds)));
    addChild(std::move(tip), kTipTag, kTipTag);
    addChild(std::move(label), kLabelTag, kLabelTag);
}

void LoadingLayer::layout() {
    if (auto* menu = getChildByTag<pe::Menu>(kMenuTag)) {
        if (pe::Node* start = menu->getChildByTag(kStartItemTag)) {
            start->setPosition(0.77f * winSize.width, 106.0f);  // where the controller will be
        }
    }
    // The count just above the advertisement band, the tips above the count.
    auto* label = getChildByTag<pe::Label>(kLabelTag);
    // The content size leaves out the node's own scale, so it is applied here. A content height of
    // 60 gives lh = 30: the label goes to y = 350 and the bottom edge of the tip to 320 + 45 + 10
    // = 375.
    const float lh = label != nullptr ? label->getContentSize().height * kLabelScale : 0.0f;
    if (label != nullptr) {
        label->setPosition(winCenter.x, kAdBand + lh);
    }
    if (pe::Node* tip = getChildByTag(kTipTag)) {
        tip->setPosition(winCenter.x, kAdBand + 1.5f * lh + 10.0f);
    }
}

void LoadingLayer::setDelayTimes() {
    progress = LoadingProgress(LoadingProgress::randomDelayTimes());
}

void LoadingLayer::onEnter() {
    ModalLayer::onEnter();
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdLoading);
}

void LoadingLayer::onEnterTransitionDidFinish() {
    ModalLayer::onEnterTransitionDidFinish();
    // Does not start a second count beside a running one, nor restart a finished one. Without
    // pauses the count takes 100 / 25 = 4 s; the three pauses add roughly 1.25 to 1.75 s.
    if (!progress.getIsComplete() && !isScheduled(kProgressKey)) {
        schedule([this](float dt) { updateProgress(dt); }, kStepSeconds, kProgressKey);
    }
}

void LoadingLayer::onExitTransitionDidStart() {
    unscheduleAllCallbacks();
    ModalLayer::onExitTransitionDidStart();
}

void LoadingLayer::onExit() {
    // Also covers an overlay that leaves before the count ends, when endUpdateProgress() has not
    // hidden the advertisement.
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdHidden);
    ModalLayer::onExit();
}

void LoadingLayer::updateProgress(float dt) {
    const bool reached = progress.update(dt);
    // The label only shows the count; without it the count still runs to its end.
    if (auto* label = getChildByTag<pe::Label>(kLabelTag)) {
        const int percent = progress.getShownPercent();
        // A step of 1/90 s adds about 0.28 percent, so several steps share one whole number; the
        // text is rebuilt when that number changes.
        if (percent != shownPercent) {
            shownPercent = percent;
            label->setString(percentText(percent));
        }
    }
    // True on one step, so the end call is scheduled once. The count's own schedule stops here,
    // and the button follows 0.25 s later.
    if (reached) {
        unschedule(kProgressKey);
        scheduleOnce([this](float) { endUpdateProgress(); }, kEndDelay, kEndKey);
    }
}

void LoadingLayer::endUpdateProgress() {
    if (auto* menu = getChildByTag<pe::Menu>(kMenuTag)) {
        menu->setVisible(true);
        menu->setEnabled(true);
    }
    if (pe::Node* tip = getChildByTag(kTipTag)) {
        tip->stopAllActions();
        tip->setVisible(false);
    }
    if (pe::Node* label = getChildByTag(kLabelTag)) {
        label->setVisible(false);
    }
    startShown = true;
    // The start button sits at y = 106, inside the 320 units kept for the advertisement, so the
    // advertisement has to go as the button appears.
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdHidden);
}

void LoadingLayer::onKeyPressed(pe::KeyCode key) {
    if (!KeyRoles::isConfirm(key)) {
        return;
    }
    auto* menu = getChildByTag<pe::Menu>(kMenuTag);
    auto* start = menu != nullptr ? menu->getChildByTag<pe::MenuItem>(kStartItemTag) : nullptr;
    // The item may be missing, still hidden or disabled; canPress() decides before it is
    // activated. Activation runs the item's callback and so reaches startTouched() like a touch.
    if (MenuFocus::canPress(start)) {
        start->activate();
    }
}

void LoadingLayer::startTouched() {
    if (!startShown || started) {
        return;
    }
    // Set before the delegate is called, so a second press cannot start the game twice. The
    // overlay closes last, as no member is needed after that.
    started = true;
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    if (delegate != nullptr) {
        delegate->startGame();
    }
    menuCloseCallBack();
}
