/*
 * Shows a locked stage's popup and runs the exchange with the video provider that can unlock it.
 * The frame starts low and transparent; its entry animation sets the flag that both button
 * handlers wait for. An unlock press pauses the music and opens a request, which ends in a success
 * report, a close report or a refused start. Success schedules the call to the delegate, while the
 * other two leave the popup open with a short note for another try. The request and success flags
 * decide which presses and reports still count.
 */
#include "Classes/Scenes/LockLayer.h"

#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/KeyRoles.h"
#include "Classes/Common/PictureButton.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Scenes/LockDelegate.h"
#include "Classes/VideoAd/VideoAdUtil.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/Sprite.h"

namespace {
constexpr float kTitleSize = 23.0f;
constexpr float kMessageSize = 15.0f;
constexpr float kNoteSize = 18.0f;
constexpr float kButtonGap = 15.0f;
// Used by the success report, so the delegate is called from the scheduler and not from inside the
// provider's callback.
constexpr float kUnlockDelay = 1.0f / 60.0f;  // the unlock call waits one frame
}  // namespace

std::unique_ptr<LockLayer> LockLayer::createWithDelegate(LockDelegate* delegate, int stage) {
    std::unique_ptr<LockLayer> layer(new LockLayer());
    if (!layer->initWithDelegate(delegate, stage)) {
        return nullptr;
    }
    return layer;
}

std::string LockLayer::titleText(int stage, bool japanese) {
    const std::string n = std::to_string(stage);
    return japanese ? "第" + n + "ステージ" : "STAGE " + n;
}

// Names the stage before the locked one: for stage 3 the text asks for stage 2. This is why the
// popup needs a stage of at least 2.
std::string LockLayer::messageText(int stage, bool japanese) {
    const std::string previous = std::to_string(stage - 1);
    return japanese ? "第" + previous + "ステージをクリアすれば\nプレイできます"
                    : "You can play this STAGE\nAFTER finishing STAGE " + previous;
}

bool LockLayer::initWithDelegate(LockDelegate* delegate, int stageNumber) {
    if (!ModalLayer::init()) {
        return false;
    }
    lockDelegate = delegate;
    stage = stageNumber;
    const bool japanese = CommonFunction::isJapanese();

    addChild(pe::LayerColor::create(pe::Color4B(0, 0, 0, 128)), kShadeTag, kShadeTag);

    auto frame = pe::Sprite::createWithSpriteFrameName("lock_popup_frame.png");
    // Lets the texts and buttons fade in together with the frame, since the entry changes the
    // opacity of the frame alone.
    frame->setCascadeOpacityEnabled(true);
    frame->setPosition(winCenter.x, winCenter.y - kFrameDrop);  // where the entry starts
    frame->setOpacity(0);
    const Size2D fs = frame->getContentSize();

    auto title = pe::Label::createWithTTF(titleText(stage, japanese), mainFont, kTitleSize);
    title->setColor(Rgb8(0, 0, 0));
    title->setPosition(fs.width / 2.0f, 0.87f * fs.height);
    frame->addChild(std::move(title), kTitleTag, kTitleTag);

    auto message = pe::Label::createWithTTF(messageText(stage, japanese), mainFont, kMessageSize);
    message->setColor(Rgb8(0, 0, 0));
    message->setPosition(fs.width / 2.0f, 0.67f * fs.height);
    frame->addChild(std::move(message), kMessageTag, kMessageTag);

    auto menu = pe::Menu::create();
    menu->setPosition(fs.width / 2.0f, 0.3f * fs.height);
    // Stays null when no advertisements are to be shown; the popup then has just the close button.
    pe::MenuItem* unlockItem = nullptr;
    if (NativeExt::NativeInterface::getNeedToDisplayAd()) {
        // Disabled (no video available yet), it shows the pressed grey.
        auto unlock = PictureButton::create("lock_popup_btn_unlock.png", kPressedTint,
                                            [this](pe::MenuItem*) { unlockTouched(); });
        unlock->setEnabled(VideoAdUtil::getInstance()->getIsVideoAvailable());
        unlockItem = menu->addItem(std::move(unlock), kUnlockItemTag, kUnlockItemTag);
    }
    auto close = PictureButton::create("lock_popup_btn_close.png",
                                       [this](pe::MenuItem*) { closeTouched(); });
    pe::MenuItem* closeItem = menu->addItem(std::move(close), kCloseItemTag, kCloseItemTag);
    focus_.setButtons({unlockItem, closeItem}, 1);
    menu->alignItemsVerticallyWithPadding(kButtonGap);
    frame->addChild(std::move(menu), kMenuTag, kMenuTag);

    addChild(std::move(frame), kFrameTag, kFrameTag);
    // layout() measures the frame's offset from this point, so it has to hold the centre used for
    // the placement above.
    frameCentre = winCenter;

    // From now until the popup goes (~VideoAdDelegate clears it), availability reports reach
    // this popup, so the unlock button follows them.
    VideoAdUtil::getInstance()->setDelegate(this);
    return true;
}

void LockLayer::layout() {
    if (pe::Node* frame = getChildByTag(kFrameTag)) {
        // The frame keeps its place relative to the centre (at it, or on its way up to it);
        // an entry under way starts again from there towards the new centre.
        const Point2D offset(frame->getPositionX() - frameCentre.x,
                             frame->getPositionY() - frameCentre.y);
        // With the old centre at (240, 160) and the frame on its way at (240, 150), the offset is
        // (0, -10); a new centre of (300, 160) puts the frame at (300, 150).
        frame->setPosition(winCenter.x + offset.x, winCenter.y + offset.y);
        // The running move still aims at the old centre, so it is replaced. Before the entry has
        // begun there is no action, and onEnterTransitionDidFinish() starts it later with the
        // current centre.
        if (!frameReady && frame->getNumberOfRunningActions() > 0) {
            startFrameAnimation();
        }
    }
    // Updated after the offset was taken; the next layout measures from here.
    frameCentre = winCenter;
    if (pe::Node* note = getChildByTag(kNoteTag)) {
        note->setPosition(winCenter.x, kNoteY * winSize.height);
    }
}

void LockLayer::onEnterTransitionDidFinish() {
    ModalLayer::onEnterTransitionDidFinish();
    startFrameAnimation();
}

void LockLayer::onExitTransitionDidStart() {
    // Also drops an unlock call that is still waiting, so the delegate is not called once the exit
    // transition has begun.
    unscheduleAllCallbacks();
    ModalLayer::onExitTransitionDidStart();
}

void LockLayer::onKeyPressed(pe::KeyCode key) {
    if (KeyRoles::isBack(key)) {
        closeTouched();
        return;
    }
    focus_.handleKey(key);
}

void LockLayer::startFrameAnimation() {
    pe::Node* frame = getChildByTag(kFrameTag);
    // Once the entry has finished it is not played again, even if the enter transition ends a
    // second time.
    if (frame == nullptr || frameReady) {
        return;
    }
    // A restart from layout() would otherwise leave two moves pulling the frame to different
    // centres. The new move and fade run their full 0.35 s from the present position and opacity.
    frame->stopAllActions();
    frame->runAction(
        pe::sequence(pe::spawn(pe::easeOut(pe::fadeIn(kEntrySeconds), 2.0f),
                               pe::easeOut(pe::moveTo(kEntrySeconds, winCenter), 2.0f)),
                     pe::call([this] { frameReady = true; })));
}

void LockLayer::unlockTouched() {
    // Refuses a press during the entry, a second request beside an open one and another video
    // after a success.
    if (!frameReady || requestOpen || videoSucceeded) {
        return;
    }
    VideoAdUtil* videos = VideoAdUtil::getInstance();
    // Asked again at the press, because the button's enabled state comes from an earlier answer
    // and onReportVideoAdAvailable() can just switch it on.
    if (!videos->getIsVideoAvailable()) {
        return;
    }
    CommonFunction::myEffectPlayWithFile(kUnlockSound);
    SoundManager::getInstance()->pauseBgm();
    // Set before the video is started: onReportVideoAdClosed() ignores a report while no request
    // is open.
    requestOpen = true;
    if (!videos->showAdVideo(this)) {
        // No video was started and no report will follow: as closed without success.
        videoFailed();
    }
}

void LockLayer::closeTouched() {
    // While a request is open the popup stays, so that it can take the report, resume the music
    // and show the result.
    if (!frameReady || requestOpen) {
        return;
    }
    menuCloseCallBack();
}

void LockLayer::onReportVideoAdAvailable() {
    platformLog("%s", "virtual void LockLayer::onReportVideoAdAvailable()");
    if (pe::Node* frame = getChildByTag(kFrameTag)) {
        if (auto* menu = frame->getChildByTag<pe::Menu>(kMenuTag)) {
            if (auto* unlock = menu->getChildByTag<pe::MenuItem>(kUnlockItemTag)) {
                unlock->setEnabled(true);
            }
        }
    }
}

void LockLayer::showVideoAdCallbackDidFinishVideoSucceeded() {
    // A repeated success report must not schedule a second unlock call.
    if (videoSucceeded) {
        return;
    }
    // Marks the request as won, so a close report that follows is not taken for a failure. Success
    // then close gives the unlock call alone; close without success gives the failure note.
    videoSucceeded = true;
    requestOpen = false;
    VideoAdUtil::getInstance()->destroyDelegate();
    SoundManager::getInstance()->resumeBgm();
    if (lockDelegate != nullptr) {
        // Copied into locals so that the callback does not read this layer's members. The delegate
        // itself must still exist one frame later.
        LockDelegate* delegate = lockDelegate;
        const int unlocked = stage;
        scheduleOnce([delegate, unlocked](float) { delegate->unlockTouched(unlocked); },
                     kUnlockDelay, "unlock");
    }
}

void LockLayer::onReportVideoAdClosed() {
    if (videoSucceeded || !requestOpen) {
        return;
    }
    videoFailed();
}

void LockLayer::videoFailed() {
    // Lets the player press unlock again or close the popup.
    requestOpen = false;
    // Stay the delegate: the popup stays open and keeps following availability.
    VideoAdUtil::getInstance()->setDelegate(this);
    SoundManager::getInstance()->resumeBgm();
    showFailureNote();
}

void LockLayer::showFailureNote() {
    // A second failure within the note's 1.3 s replaces the old note, so that two texts do not
    // overlap and the tag stays unique.
    removeChildByTag(kNoteTag);
    auto note =
        pe::Label::createWithTTF(failureNote(CommonFunction::isJapanese()), mainFont, kNoteSize);
    note->setColor(Rgb8(255, 255, 255));
    note->setPosition(winCenter.x, kNoteY * winSize.height);
    // Stands for 1 s, fades for 0.3 s and then removes itself; no other step has to clean it up.
    note->runAction(
        pe::sequence(pe::delay(kNoteSeconds), pe::fadeOut(kNoteFadeSeconds), pe::removeSelf()));
    addChild(std::move(note), kNoteTag, kNoteTag);
}
