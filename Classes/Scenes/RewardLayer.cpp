/*
 * Builds the continue offer and steers it with three flags: a request is open, the reward is
 * granted, the layer is closing. Restart opens a request and hands the layer to the video
 * provider; a success report turns the request into the reward and schedules the continue, while a
 * close without success drops the request so that both buttons work again. Cancel counts only
 * while none of the flags is set, and takes the layer down. Success, close, cancel and leaving the
 * screen each take the layer off the provider first.
 */
#include "Classes/Scenes/RewardLayer.h"

#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/KeyRoles.h"
#include "Classes/Common/PictureButton.h"
#include "Classes/Scenes/RewardDelegate.h"
#include "Classes/VideoAd/VideoAdUtil.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/Sprite.h"

namespace {

constexpr float kEdge = 10.0f;  // title below the frame's top, cancel above its bottom, gap

std::string languageFrame(const char* stem) {
    return std::string(stem) + CommonFunction::getLanguageSuffix() + ".png";
}

}  // namespace

std::unique_ptr<RewardLayer> RewardLayer::create() {
    auto layer = std::make_unique<RewardLayer>();
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

RewardLayer::RewardLayer() = default;

bool RewardLayer::init() {
    if (!ModalLayer::init()) {
        return false;
    }
    addChild(pe::LayerColor::create(pe::Color4B(0, 0, 0, 229)), kDimTag, kDimTag);
    auto frameSprite = pe::Sprite::createWithSpriteFrameName("reward_frame.png");
    pe::Sprite* frame = addChild(std::move(frameSprite), kFrameTag, kFrameTag);
    // Title, text and menus are children of the frame, placed in its own coordinates from this
    // size, so layout() has to move the frame alone.
    const Size2D fs = frame->getContentSize();

    auto title = pe::Sprite::createWithSpriteFrameName(languageFrame("reward_title_"));
    title->setPosition(fs.width / 2.0f, fs.height - title->getContentSize().height / 2.0f - kEdge);
    frame->addChild(std::move(title), kTitleTag, kTitleTag);
    auto text = pe::Sprite::createWithSpriteFrameName(languageFrame("reward_text_"));
    text->setPosition(fs.width / 2.0f, fs.height / 2.0f + 5.0f);
    frame->addChild(std::move(text), kTextTag, kTextTag);

    auto cancel = PictureButton::create(languageFrame("reward_btn_cancel_"),
                                        [this](pe::MenuItem* item) { cancelTouched(item); });
    // Read before `cancel` is moved into its menu; the restart button's place depends on it too.
    const float cancelHeight = cancel->getContentSize().height;
    const float cancelY = cancelHeight / 2.0f + kEdge;
    auto cancelMenu = pe::Menu::create();
    pe::MenuItem* cancelItem = cancelMenu->addItem(std::move(cancel));
    cancelMenu->setPosition(fs.width / 2.0f, cancelY);
    frame->addChild(std::move(cancelMenu), kCancelMenuTag, kCancelMenuTag);

    auto restart = PictureButton::create(languageFrame("reward_btn_restart_"),
                                         [this](pe::MenuItem* item) { restartTouched(item); });
    // Stacks restart above cancel with kEdge between them. With both buttons 40 high, cancel is
    // centred at 20 + 10 = 30 and reaches up to 50; restart is centred at 30 + 20 + 10 + 20 = 80
    // and starts at 60.
    const float restartY =
        cancelY + cancelHeight / 2.0f + kEdge + restart->getContentSize().height / 2.0f;
    auto restartMenu = pe::Menu::create();
    pe::MenuItem* restartItem = restartMenu->addItem(std::move(restart));
    // Listed from top to bottom as on the screen. Index 1 makes cancel the default, and
    // onKeyPressed() relies on that when the back key asks the focus for its default button.
    focus_.setButtons({restartItem, cancelItem}, 1);
    restartMenu->setPosition(fs.width / 2.0f, restartY);
    frame->addChild(std::move(restartMenu), kRestartMenuTag, kRestartMenuTag);
    layout();
    return true;
}

void RewardLayer::layout() {
    if (pe::Node* frame = getChildByTag(kFrameTag)) {
        frame->setPosition(winCenter);
    }
}

void RewardLayer::onEnterTransitionDidFinish() {
    ModalLayer::onEnterTransitionDidFinish();
    CommonFunction::myEffectPlayWithFile("SE_Reward.mp3");
}

void RewardLayer::onExit() {
    // A late report from the provider must never reach a layer that has left the screen.
    releaseVideo();
    // With the request dropped, the success handler turns away a report even if one still arrived.
    isRequestOpen_ = false;
    ModalLayer::onExit();
}

void RewardLayer::onKeyPressed(pe::KeyCode key) {
    if (KeyRoles::isBack(key)) {
        // Goes through the menu item instead of calling cancelTouched(), so the key does nothing
        // when the button itself cannot be pressed.
        if (pe::MenuItem* cancel = focus_.getDefault(); MenuFocus::canPress(cancel)) {
            cancel->activate();
        }
        return;
    }
    focus_.handleKey(key);
}

void RewardLayer::restartTouched(pe::MenuItem*) {
    if (isRequestOpen_ || isRewarded_ || isClosing_) {
        return;
    }
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    // Set before the call: a success reported from inside showAdVideo() would otherwise find no
    // open request and be ignored, and a close reported there would be overwritten, leaving both
    // buttons dead.
    isRequestOpen_ = true;
    if (!VideoAdUtil::getInstance()->showAdVideo(this)) {
        // No video was started and no report will follow: as if closed without success.
        platformLog("%s", "RewardLayer: no video could be shown; the offer stays");
        onReportVideoAdClosed();
    }
}

void RewardLayer::showVideoAdCallbackDidFinishVideoSucceeded() {
    releaseVideo();
    if (!isRequestOpen_ || isRewarded_ || isClosing_) {
        return;  // not a request of this layer's, or already granted
    }
    isRequestOpen_ = false;
    // From here on both buttons are ignored for good, and a repeated success report cannot
    // schedule a second continue.
    isRewarded_ = true;
    if (delegate == nullptr) {
        return;
    }
    scheduleOnce(
        [this](float) {
            // Tested again because setDelegate(nullptr) may have been called during the delay.
            if (delegate != nullptr) {
                delegate->restartGameFromMiddle();
            }
        },
        kContinueDelay, "restartGameFromMiddle");
}

// Reached from the provider and from a failed start in restartTouched(). After a success it
// changes no flag, so a close report that follows one cannot take the reward back.
void RewardLayer::onReportVideoAdClosed() {
    releaseVideo();
    if (!isRewarded_) {
        isRequestOpen_ = false;  // closed without success: the offer stays
    }
}

void RewardLayer::cancelTouched(pe::MenuItem*) {
    if (isRequestOpen_ || isRewarded_ || isClosing_) {
        return;
    }
    // Set before the delegate is told, so a second press or a success report during that call is
    // ignored.
    isClosing_ = true;
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    releaseVideo();
    if (delegate != nullptr) {
        delegate->onRewardLayerClosed();
    }
    menuCloseCallBack();
}

void RewardLayer::releaseVideo() {
    // peekInstance: never create a provider just to say this layer is gone.
    if (VideoAdUtil* util = VideoAdUtil::peekInstance()) {
        util->clearDelegateIf(this);
    }
}
