/*
 * Shows the outcome of a finished run and leads on to the title, a new run, a continue from the
 * middle or a replay. init stores the run's data first, because the buttons and overlays it then
 * builds are picked from those values. Music, the icon ad and the delayed prompt wait until the
 * entry transition has finished. Title, retry, continue and replay all change the screen through
 * leaveFor, which sets isLeaving_, so a second press or a late timer finds the flag and does
 * nothing. Sharing a cleared run waits for a screenshot report, which captureToken_ ties to the
 * life of the screen.
 */
#include "Classes/Scenes/EndingScene.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/KeyRoles.h"
#include "Classes/Common/PictureButton.h"
#include "Classes/Common/PlayerNotice.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/Overlays/ClearLayer.h"
#include "Classes/Game/Layers/Overlays/MessageLayer.h"
#include "Classes/Game/Layers/ReplaySession.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Game/Manager/RunArchive.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "Classes/Native/AdInterstitialUtil.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Scenes/EndingPrompt.h"
#include "Classes/Scenes/RewardLayer.h"
#include "Classes/Scenes/ShareText.h"
#include "Classes/Scenes/SplashLayer.h"
#include "Classes/Scenes/TextButton.h"
#include "Classes/Scenes/TitleScene.h"
#include "Classes/VideoAd/VideoAdUtil.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/KeyboardListener.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/TransitionFade.h"

using NativeExt::NativeInterface;

namespace {

constexpr float kFrameBottom = 55.0f;  // the ending frame's bottom above the screen's bottom
constexpr const char* kSplashKey = "checkSetSplash";
// The watch buttons: side by side between the title button (its bottom at 97) and the frame's
// dashed border (at 65), clear of both, in the frame's own look.
constexpr float kWatchY = 72.0f;
// With the anchor at the middle of the bottom edge, the buttons span x 64 to 156 and 164 to 256,
// leaving a gap of 8; their top is at 72 + 20 = 92, 5 below the title button.
constexpr float kWatchWidth = 92.0f;
constexpr float kWatchHeight = 20.0f;
constexpr float kWatchLastX = 110.0f;
constexpr float kWatchBestX = 210.0f;

// The error_code overload keeps a file system error from throwing: an unreadable path counts as
// absent, and so does an empty one.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::unique_ptr<pe::Scene> EndingScene::createScene(int mode, int stage, int percentage,
                                                    bool cleared, int endingStatus) {
    return CommonFunction::createSceneWith(create(mode, stage, percentage, cleared, endingStatus),
                                           kSceneTagEnding);
}

// Two steps, because init can fail and a constructor could not report that; a failed init destroys
// the half-built layer and gives nullptr.
std::unique_ptr<EndingScene> EndingScene::create(int mode, int stage, int percentage, bool cleared,
                                                 int endingStatus) {
    auto layer = std::unique_ptr<EndingScene>(new EndingScene());
    if (!layer->init(mode, stage, percentage, cleared, endingStatus)) {
        return nullptr;
    }
    return layer;
}

EndingScene::EndingScene() = default;

bool EndingScene::init(int gameMode, int stageId, int percent, bool cleared, int status) {
    winSize = pe::Director::getInstance().getVisibleSize();
    winCenter = Point2D(winSize.width / 2.0f, winSize.height / 2.0f);
    isJapanese = CommonFunction::isJapanese();
    mode = gameMode;
    stage = stageId;
    percentage = percent;
    isCleared = cleared;
    endingStatus = status;
    // finishAllNow is asked just for a cleared normal run; a failed or Extreme run stops before
    // the call.
    isAllClearedNow =
        isCleared && mode == kGameModeNormal && ResultManager::getInstance()->finishAllNow();
    // In this order, stopping at the first false: needRewardShown may store "InitialReward",
    // so it runs only after failed runs.
    isRewardShown = !isCleared && NativeInterface::getNeedToDisplayAd() &&
                    RewardManager::getInstance()->needRewardShown() &&
                    VideoAdUtil::getInstance()->getIsVideoAvailable();

    addChild(pe::LayerColor::create(pe::Color4B(backColors[0], 255)), kBackTag, kBackTag);
    addChild(pe::Sprite::createWithSpriteFrameName("ending_frame.png"), kFrameTag, kFrameTag);
    setButtons();
    setKeys();
    // Must follow the adding of the frame, which layout looks up by its tag.
    layout();

    if (isCleared) {
        // An overlay that cannot be built is left out and the screen still opens, so later code
        // has to look overlays up by tag and accept nullptr.
        if (auto clear = ClearLayer::create(stage)) {
            addChild(std::move(clear), kClearTag, kClearTag);
        }
        if (isAllClearedNow) {
            if (auto message = MessageLayer::create(isJapanese)) {
                addChild(std::move(message), kMessageTag, kMessageTag);
            }
        }
    } else if (isRewardShown) {
        if (auto reward = RewardLayer::create()) {
            // Set before the move below, which empties the local pointer.
            reward->setDelegate(this);
            addChild(std::move(reward), kRewardTag, kRewardTag);
        }
    }
    return true;
}

// Builds the menu and, alongside it, a list of plain pointers in the order the focus walks through
// them. The menu owns the items, so the pointers in focus_ hold just as long as the menu keeps
// those items. Adding a button in another place changes the key order and may change which one is
// the default.
void EndingScene::setButtons() {
    const std::string suffix = CommonFunction::languageSuffix(isJapanese);
    auto menu = pe::Menu::create();
    std::vector<pe::MenuItem*> buttons;
    auto add = [&menu, &buttons](const std::string& frame, float x, float y, int tag,
                                 pe::MenuItem::Callback callback) {
        auto item = PictureButton::create(frame, std::move(callback));
        item->setAnchorPoint(Point2D(0.5f, 0.0f));  // placed by the middle of its bottom edge
        item->setPosition(x, y);
        buttons.push_back(menu->addItem(std::move(item), 0, tag));
    };
    if (isCleared) {
        add("ending_btn_twitter.png", 130, 135, kShareItemTag,
            [this](pe::MenuItem*) { twitterTouched(); });
        add("ending_btn_ranking.png", 190, 135, kRankingItemTag,
            [this](pe::MenuItem*) { rankingTouched(); });
    } else {
        add("ending_btn_retry_" + suffix + ".png", 160, 132, kRetryItemTag,
            [this](pe::MenuItem*) { retryTouched(); });
    }
    add("ending_btn_title_" + suffix + ".png", 160, 97, kTitleItemTag,
        [this](pe::MenuItem*) { titleTouched(); });
    // Retry after a failed run; after a clear (share, ranking, title) the way on is the title.
    const int defaultButton = isCleared ? static_cast<int>(buttons.size()) - 1 : 0;
    SettingsStore& store = SettingsStore::getInstance();
    if (!store.isMemoryOnly()) {
        const RunArchive archive(store.getDataFolder());
        // The helper captures by reference because it is used and gone within this block. The
        // button's own callback runs long after that, so it takes a copy of the path.
        auto watch = [&](const std::string& path, const char* english, const char* japanese,
                         float x, int tag) {
            if (!fileExists(path)) {
                return;
            }
            auto item = TextButton::createOnPanel(
                isJapanese ? japanese : english, kWatchWidth, kWatchHeight,
                [this, path](pe::MenuItem*) { watchTouched(path); });
            item->setAnchorPoint(Point2D(0.5f, 0.0f));
            item->setPosition(x, kWatchY);
            buttons.push_back(menu->addItem(std::move(item), 0, tag));
        };
        // These come after the default index was taken. After a clear the list then held share,
        // ranking and title, giving 3 - 1 = 2, and title stays at 2 however many watch buttons
        // follow.
        watch(archive.lastRunPath(), "WATCH LAST", "前回を見る", kWatchLastX, kWatchLastItemTag);
        watch(archive.bestRunPath(stage, mode), "WATCH BEST", "ベストを見る", kWatchBestX,
              kWatchBestItemTag);
    }
    focus_.setButtons(std::move(buttons), defaultButton);
    addChild(std::move(menu), kMenuTag, kMenuTag);
}

// Back goes through the title item's activate, so it ends in titleTouched just like a touch, and
// it is refused when the item cannot be pressed. It is used up here in either case and does not
// reach the focus; other keys do.
void EndingScene::setKeys() {
    auto keys = pe::KeyboardListener::create();
    keys->onKeyPressed = [this](pe::KeyCode key) {
        if (KeyRoles::isBack(key)) {
            auto* menu = getChildByTag<pe::Menu>(kMenuTag);
            auto* title =
                menu != nullptr ? menu->getChildByTag<pe::MenuItem>(kTitleItemTag) : nullptr;
            if (MenuFocus::canPress(title)) {
                title->activate();
            }
            return;
        }
        focus_.handleKey(key);
    };
    addEventListener(std::move(keys));
}

void EndingScene::layout() {
    // The frame and the buttons on it keep to the bottom of the screen (the buttons are placed
    // in setButtons, at fixed heights); the background and the overlays follow by themselves.
    if (pe::Node* frame = getChildByTag(kFrameTag)) {
        // The position is that of the frame's middle, hence the half height: a frame 300 high is
        // put at y = 150 + 55 = 205, with its bottom at 55.
        frame->setPosition(winCenter.x, frame->getContentSize().height / 2.0f + kFrameBottom);
    }
}

// winCenter has to be renewed before layout, which reads it.
void EndingScene::onVisibleSizeChanged(const Size2D& visible) {
    pe::Layer::onVisibleSizeChanged(visible);
    winSize = visible;
    winCenter = Point2D(visible.width / 2.0f, visible.height / 2.0f);
    layout();
}

// Starts what should not run during the fade in. If the player has already chosen to leave by
// then, none of it starts.
void EndingScene::onEnterTransitionDidFinish() {
    pe::Layer::onEnterTransitionDidFinish();
    if (isLeaving_) {
        return;
    }
    // While the reward offer is up the music stays off; onRewardLayerClosed starts it later.
    if (!isRewardShown) {
        SoundManager::getInstance()->startBgm(isCleared ? kSceneTagClear : kSceneTagEnding);
    }
    NativeInterface::showIconAd(isCleared || isRewardShown ? NativeExt::kIconAdHidden
                                                           : NativeExt::kIconAdEnding);
    if (!isCleared && !isRewardShown && NativeInterface::getNeedToDisplayAd() &&
        NativeInterface::getCanAdRectSplashShow()) {
        // The key lets leaveFor cancel this one timer without touching anything else scheduled.
        scheduleOnce([this](float) { checkSetSplash(); }, kSplashDelay, kSplashKey);
    }
    // The message layer was added in init but is started here, once the transition is over.
    if (isCleared && isAllClearedNow) {
        if (auto* message = getChildByTag<MessageLayer>(kMessageTag)) {
            message->showMessage();
        }
    }
}

// Also covers a departure that did not come from leaveFor, which is why the flag and the menu are
// set again here. Dropping the token makes a screenshot report that is still due expire.
void EndingScene::onExitTransitionDidStart() {
    // Nothing scheduled on a screen that is leaving may still act: no prompt, no share.
    isLeaving_ = true;
    unscheduleAllCallbacks();
    stopAllActions();
    captureToken_.reset();
    if (auto* menu = getChildByTag<pe::Menu>(kMenuTag)) {
        menu->setEnabled(false);
    }
    pe::Layer::onExitTransitionDidStart();
}

void EndingScene::onExit() {
    NativeInterface::showIconAd(NativeExt::kIconAdHidden);
    pe::Layer::onExit();
}

// The type is filled in even when the draw says no, so callers must look at needSplash first. An
// unknown status keeps the defaults: no prompt, type 0.
EndingScene::SplashChoice EndingScene::chooseSplash(bool cleared, int status, int percent) {
    SplashChoice choice;
    if (cleared) {
        return choice;
    }
    switch (status) {
        case EndingPrompt::kOrdinaryRun:
            // At 0 percent the test stops before the draw, so no random number is used up; from 1
            // percent on, one result of the four from 0 to 3 prompts.
            choice.needSplash = percent >= 1 && CommonFunction::getRandomInt(0, 3) == 0;
            choice.type = SplashLayer::kTypeShare;
            break;
        case EndingPrompt::kGoodRun:
            choice.needSplash = CommonFunction::getRandomInt(0, 2) == 0;
            choice.type = SplashLayer::kTypeShare;
            break;
        case EndingPrompt::kShortRun:
            choice.needSplash = CommonFunction::getRandomInt(0, 3) == 0;
            choice.type = SplashLayer::kTypeRanking;
            break;
        case EndingPrompt::kReviewDue:
            choice.needSplash = true;
            choice.type = SplashLayer::kTypeReview;
            break;
        default:
            break;
    }
    return choice;
}

// Runs from the timer set at entry. When the prompt layer is not wanted, an interstitial takes its
// place and no draw is made.
void EndingScene::checkSetSplash() {
    if (isLeaving_) {
        return;
    }
    if (!NativeInterface::getNeedSplashLayer()) {
        AdInterstitialUtil::getInstance()->showAdSplashEnding();
        return;
    }
    const SplashChoice choice = chooseSplash(isCleared, endingStatus, percentage);
    platformLog("needSplash: %d, type: %d", choice.needSplash ? 1 : 0, choice.type);
    // The tag lookup keeps a second prompt from being laid over an open one.
    if (choice.needSplash && getChildByTag(kSplashTag) == nullptr) {
        if (auto splash = SplashLayer::createWithDelegate(this, choice.type)) {
            addChild(std::move(splash), kSplashTag, kSplashTag);
            // Stored after the layer has been added: if it could not be built, the review remains
            // due for a later run.
            if (choice.type == SplashLayer::kTypeReview) {
                GameScene::setIsReviewDone();  // asked once ever: now it has been
            }
        }
    }
}

// Does nothing without an open prompt. Otherwise it ends as if the player had closed it, which
// brings the icon ad back.
void EndingScene::closeSplashLayer() {
    if (pe::Node* splash = getChildByTag(kSplashTag)) {
        removeChild(splash);
        splashCloseTouched();
    }
}

void EndingScene::splashCloseTouched() {
    platformLog("%s", "virtual void EndingScene::splashCloseTouched()");
    NativeInterface::showIconAd(NativeExt::kIconAdEnding);
}

// Takes ownership of the next scene, so a refused one is destroyed here. Callers that began
// something for that scene must undo it when this returns false, as watchTouched does.
bool EndingScene::leaveFor(std::unique_ptr<pe::Scene> next) {
    if (isLeaving_) {
        return false;
    }
    if (!next) {
        platformLogError("%s", "EndingScene: the next screen could not be built");
        return false;
    }
    // Set only once a next scene exists: after a failed build the buttons go on working and the
    // player can try again.
    isLeaving_ = true;
    // The exit callback would cancel the prompt too, but cancelling here does not depend on when
    // that callback comes.
    unschedule(kSplashKey);
    if (auto* menu = getChildByTag<pe::Menu>(kMenuTag)) {
        menu->setEnabled(false);
    }
    pe::Director::getInstance().replaceScene(
        pe::TransitionFade::create(kFadeSeconds, std::move(next)));
    return true;
}

// leaveFor would refuse a second press as well; checking first also avoids the sound and the
// building of a scene that would be thrown away.
void EndingScene::titleTouched() {
    if (isLeaving_) {
        return;
    }
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    leaveFor(TitleScene::createScene());
}

void EndingScene::watchTouched(const std::string& runPath) {
    if (isLeaving_) {
        return;
    }
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    std::string error;
    std::unique_ptr<pe::Scene> replay;
    // Both steps report through the same error string, and either failure leaves replay empty, so
    // one branch below handles an unreadable file and a refused replay.
    if (std::optional<RunRecord> run = RunRecord::load(runPath, error)) {
        replay = ReplaySession::watch(*run, error);
    }
    if (!replay) {
        platformLogError("the run %s cannot be watched: %s", runPath.c_str(), error.c_str());
        PlayerNotice::show("This run cannot be played", "この記録は再生できません");
        return;
    }
    // watch has already set up the replay session; if the screen does not change, the session has
    // to be ended again.
    if (!leaveFor(std::move(replay))) {
        ReplaySession::end();
    }
}

void EndingScene::retryTouched() {
    if (isLeaving_) {
        return;
    }
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    // Area 0 starts from the beginning; true marks the run as a retry. createGameScene is virtual,
    // so a derived ending gets its own game screen from this same code.
    leaveFor(createGameScene(mode, stage, true, 0));
}

void EndingScene::restartGameFromMiddle() {
    if (isLeaving_) {
        return;
    }
    // Differs from retryTouched in the area, which comes from the reward manager, and in playing
    // no button sound.
    leaveFor(createGameScene(mode, stage, true, RewardManager::getInstance()->getArea()));
}

std::unique_ptr<pe::Scene> EndingScene::createGameScene(int gameMode, int stageId, bool retry,
                                                        int area) const {
    return GameScene::createScene(gameMode, stageId, retry, area);
}

void EndingScene::rankingTouched() {
    platformLog("%s", "virtual void EndingScene::rankingTouched()");
    NativeInterface::leaderBoardAndroid(stage);
}

void EndingScene::reviewTouched() {
    platformLog("%s", "virtual void EndingScene::reviewTouched()");
    NativeInterface::launchReview();
}

// A failed run has no share button, so it gets here from the prompt and posts text with the stage
// and percentage. A cleared run posts its text with a picture, once that is saved.
void EndingScene::twitterTouched() {
    platformLog("%s", "virtual void EndingScene::twitterTouched()");
    if (!isCleared) {
        NativeInterface::launchTwitter(ShareText::progressText(isJapanese, stage, percentage));
        return;
    }
    // One capture at a time: a second would need the callback slot the first is still using.
    if (isCapturePending_) {
        platformLog("%s", "EndingScene: the screenshot is still being saved; share ignored");
        return;
    }
    const std::string text = ShareText::titleText(isJapanese);
    // The text is copied into the callback, which runs after this method has returned.
    saveScreenshot(
        [text](const std::string& path) { NativeInterface::launchTwitterWithImage(text, path); });
}

// Makes up for what the entry held back while the offer was open: the icon ad and the failed run's
// music.
void EndingScene::onRewardLayerClosed() {
    NativeInterface::showIconAd(NativeExt::kIconAdEnding);
    SoundManager::getInstance()->startBgm(kSceneTagEnding);
}

// Without a writable folder the bare name is returned, a path relative to the working directory;
// with a folder "data" it is "data/bestshot.jpg".
std::string EndingScene::screenshotPath() {
    const std::string& folder = FileUtils::getInstance().getWritablePath();
    if (folder.empty()) {
        return kScreenshotName;
    }
    return folder + "/" + kScreenshotName;
}

// A call while a capture is pending or the screen is leaving is dropped, and its callback never
// runs.
void EndingScene::saveScreenshot(std::function<void(const std::string&)> callback) {
    if (isCapturePending_ || isLeaving_) {
        return;
    }
    // Callback and flag are in place before the capture is requested, so the report finds them
    // however soon it comes.
    screenshotCallback = std::move(callback);
    isCapturePending_ = true;
    // The report may outlive this screen, and the lambda's this would then dangle. The weak
    // pointer can be tested without touching the object; it expires when the exit begins or the
    // screen is destroyed.
    std::weak_ptr<bool> alive = captureToken_;
    pe::Director::getInstance().captureScene(
        screenshotPath(), pe::ImageFormat::Jpeg, [this, alive](bool ok, const std::string& path) {
            if (alive.expired()) {
                platformLog("%s",
                            "EndingScene: screenshot saved after the screen left; not shared");
                return;
            }
            onScreenshotSaved(ok, path);
        });
}

// The flag is cleared and the callback moved out before anything else, so a failed save does not
// block the next share and the callback may itself start a new capture.
void EndingScene::onScreenshotSaved(bool ok, const std::string& path) {
    isCapturePending_ = false;
    auto callback = std::move(screenshotCallback);
    screenshotCallback = nullptr;
    if (!ok) {
        platformLog("EndingScene: the screenshot %s could not be saved; nothing shared",
                    path.c_str());
        return;
    }
    if (callback) {
        callback(path);
    }
}
