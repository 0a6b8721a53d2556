#include "Classes/Game/Layers/GameScene.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <utility>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/KeyRoles.h"
#include "Classes/Common/PlayerNotice.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Common/SaveNotice.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/Hud/FallStrip.h"
#include "Classes/Game/Layers/Hud/InputLayer.h"
#include "Classes/Game/Layers/Hud/ProgressNode.h"
#include "Classes/Game/Layers/Overlays/HelpLayer.h"
#include "Classes/Game/Layers/Overlays/PauseLayer.h"
#include "Classes/Game/Layers/PracticeSession.h"
#include "Classes/Game/Layers/ReplaySession.h"
#include "Classes/Game/Layers/RunRecorder.h"
#include "Classes/Game/Manager/PracticeBorders.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "Classes/Native/AdInterstitialUtil.h"
#include "Classes/Native/NativeInterface.h"
#include "Classes/Scenes/EndingLayer.h"
#include "Classes/Scenes/EndingPrompt.h"
#include "Classes/Scenes/EndingScene.h"
#include "Classes/Scenes/ExtremeSelectScene.h"
#include "Classes/Scenes/SelectScene.h"
#include "Classes/Scenes/TitleScene.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/AudioEngine.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/KeyboardListener.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/TransitionFade.h"

namespace {

constexpr float kMargin = 12.5f;
constexpr float kTopInset = 15.0f;     // from the screen's top to the pause button's top edge
constexpr float kResultDelay = 0.25f;  // end of the run to the result overlay
constexpr float kEndingDelay = 1.0f;   // result overlay to the ending screen
constexpr const char* kEndingKey = "endingSequence";
constexpr float kReplayLabelGap = 28.0f;  // progress bar's line to the replay label's centre
constexpr Size2D kReplayPlate{64.0f, 18.0f};

// A label under the progress bar: white on a dark plate, readable over the sky and the white
// clouds alike; placed by its bottom-left corner.
std::unique_ptr<pe::Node> markPlate(const std::string& text) {
    auto plate =
        pe::LayerColor::create(pe::Color4B(0, 0, 0, 150), kReplayPlate.width, kReplayPlate.height);
    if (auto label = pe::Label::createWithTTF(text, mainFont, 12.0f)) {
        label->setPosition(Point2D(kReplayPlate.width / 2.0f, kReplayPlate.height / 2.0f));
        plate->addChild(std::move(label));
    }
    return plate;
}

// The meter's two tints per stage (indices into meterColors): first, second.
constexpr std::array<std::pair<int, int>, kStageCount> kMeterColorsByStage = {{
    {1, 2},
    {1, 3},
    {1, 2},
    {1, 2},
    {0, 2},
    {1, 2},
    {1, 3},
    {1, 2},
}};

}  // namespace

// Takes ownership of the screen; the tag is what lets other code find it inside the returned
// scene.
std::unique_ptr<pe::Scene> GameScene::sceneOf(std::unique_ptr<GameScene> screen) {
    return CommonFunction::createSceneWith(std::move(screen), kSceneTagGame);
}

std::unique_ptr<pe::Scene> GameScene::createScene(int mode, int stageId, bool isRetry, int area) {
    return sceneOf(create(mode, stageId, isRetry, area));
}

// Uses new directly because the constructor is protected, which std::make_unique could not reach.
// When init fails, the half-built screen is destroyed here and the caller gets nullptr.
std::unique_ptr<GameScene> GameScene::create(int mode, int stageId, bool isRetry, int area) {
    std::unique_ptr<GameScene> screen(new GameScene());
    if (!screen->init(mode, stageId, isRetry, area)) {
        return nullptr;
    }
    return screen;
}

bool GameScene::init(int mode, int stage, bool retry, int area) {
    winSize = pe::Director::getInstance().getVisibleSize();
    winCenter = Point2D(winSize.width / 2.0f, winSize.height / 2.0f);
    gameMode = mode;
    stageId = stage;
    isRetry = retry;
    isGameStart = isGameOver = isCleared = false;
    isHelpShown = true;
    isReplay_ = ReplaySession::isActive();
    // Taken in any case, so that a request never outlives the screen it was made for.
    isPractice_ = PracticeSession::take() && !isReplay_;
    // The clear counts of this run's mode (a stage can be started without the select screen
    // having loaded them, and the bookkeeping at the end must count in the right mode).
    ResultManager::getInstance()->loadData(gameMode);
    RewardManager* reward = RewardManager::getInstance();
    reward->initData(stageId, gameMode);
    reward->setHasCleared(ResultManager::getInstance()->hasStageFinished(stageId));
    reward->setArea(area);
    setLayers();
    if (GameLayer* game = getGameLayer(); game != nullptr && isPractice_) {
        game->setIsPractice(true);
    }
    setSprites();
    layout();
    return true;
}

void GameScene::layout() {
    // Short screens show the course lower (see shortScreenShift); the pause button hangs from
    // the top-left corner and the progress bar from the top-right one, on the same line.
    if (GameLayer* game = getGameLayer()) {
        game->setPositionY(-shortScreenShift(winSize.height));
    }
    float pauseY = winSize.height - kTopInset;
    if (pe::Menu* menu = getPauseMenu()) {
        if (!menu->getChildren().empty()) {
            const Rect2D box = menu->getChildren().front()->getBoundingBox();
            pauseY = winSize.height - kTopInset - box.size.height / 2.0f;
            menu->setPosition(Point2D(box.size.width / 2.0f + kMargin, pauseY));
        }
    }
    if (pe::Node* progress = getChildByTag(kProgressTag)) {
        progress->setPosition(Point2D(winSize.width - kMargin, pauseY));
        if (pe::Node* strip = getChildByTag(kFallStripTag)) {
            // Just under the bar, from its left end (the meter is as wide as the node).
            const Size2D size = progress->getContentSize();
            strip->setPosition(Point2D(winSize.width - kMargin - size.width,
                                       pauseY - size.height / 2.0f - FallStrip::kHeight - 1.0f));
        }
    }
    for (const int tag : {kReplayLabelTag, kPracticeLabelTag}) {
        if (pe::Node* mark = getChildByTag(tag)) {
            // A plate is placed by its bottom-left corner.
            mark->setPosition(Point2D(winCenter.x - kReplayPlate.width / 2.0f,
                                      pauseY - kReplayLabelGap - kReplayPlate.height / 2.0f));
        }
    }
}

void GameScene::onVisibleSizeChanged(const Size2D& visible) {
    pe::Layer::onVisibleSizeChanged(visible);
    winSize = visible;
    winCenter = Point2D(visible.width / 2.0f, visible.height / 2.0f);
    layout();
}

std::unique_ptr<GameLayer> GameScene::createGameLayer() {
    return GameLayer::create(gameMode, stageId, this);
}

void GameScene::setLayers() {
    if (std::unique_ptr<GameLayer> game = createGameLayer()) {
        addChild(std::move(game), kGameLayerTag, kGameLayerTag);
    }
    if (auto input = InputLayer::create()) {
        input->setDelegate(this);
        addChild(std::move(input), kInputLayerTag, kInputLayerTag);
    }
}

void GameScene::setSprites() {
    auto normal = pe::Sprite::createWithSpriteFrameName("main_icon_home.png");
    auto selected = pe::Sprite::createWithSpriteFrameName("main_icon_home.png");
    if (normal) {
        auto item = pe::MenuItemSprite::create(
            std::move(normal), std::move(selected), nullptr, [this](pe::MenuItem* pressed) {
                pressed->runAction(pe::sequence(pe::scaleTo(0.1f, 1.2f), pe::delay(0.025f),
                                                pe::scaleTo(0.05f, 1.0f),
                                                pe::call([this] { pauseTouched(); })));
            });
        auto menu = pe::Menu::create();
        menu->addItem(std::move(item));
        menu->alignItemsHorizontallyWithPadding(kMargin);
        addChild(std::move(menu), kPauseMenuTag, kPauseMenuTag);
    }

    int index = stageId - 1;
    if (index < 0 || index >= kStageCount) {
        platformLog("GameScene: no meter colours for stage %d; using stage 1's", stageId);
        index = 0;
    }
    const auto [first, second] = kMeterColorsByStage[static_cast<std::size_t>(index)];
    if (auto progress = ProgressNode::create(meterColors[static_cast<std::size_t>(first)],
                                             meterColors[static_cast<std::size_t>(second)])) {
        progress->setAnchorPoint(Point2D(1.0f, 0.5f));  // placed by layout()
        // 0 % for a run from the start; a continue's runner is already at its border.
        progress->setPercentage(earlyPercentage_);
        const float stripWidth = progress->getContentSize().width;
        addChild(std::move(progress), kProgressTag, kProgressTag);
        SettingsStore& store = SettingsStore::getInstance();
        if (!store.isMemoryOnly()) {
            const FallMap falls = FallMap::load(store.getDataFolder(), stageId, gameMode);
            if (falls.largest() > 0) {
                addChild(FallStrip::create(falls, stripWidth), kFallStripTag, kFallStripTag);
            }
        }
    }

    if (isReplay_) {
        addChild(markPlate("REPLAY"), kReplayLabelTag, kReplayLabelTag);  // placed by layout()
    }
    if (isPractice_) {
        addChild(markPlate(CommonFunction::isJapanese() ? kPracticeJapanese : kPracticeEnglish),
                 kPracticeLabelTag, kPracticeLabelTag);
    }

    if (isHelpShown) {
        if (auto help = HelpLayer::create()) {
            help->setDelegate(this);
            addChild(std::move(help), kHelpLayerTag, kHelpLayerTag);
        }
    }

    // Desktop keys: Esc, P and the controller's Start pause (the pause window, which takes
    // the keys while shown, resumes on them); Space, Up, W and the controller's A press the
    // controller in the input layer.
    auto keys = pe::KeyboardListener::create();
    keys->onKeyPressed = [this](pe::KeyCode key) {
        if (KeyRoles::isPause(key)) {
            pauseTouched();
        }
    };
    addEventListener(std::move(keys));
}

void GameScene::onEnter() {
    pe::Layer::onEnter();
    NativeExt::NativeInterface::showIconAd(NativeExt::kIconAdHidden);
}

void GameScene::onEnterTransitionDidFinish() {
    pe::Layer::onEnterTransitionDidFinish();
    if (!getIsStageLoaded()) {
        refuseRun();
        return;
    }
    SoundManager::getInstance()->startBgm(kSceneTagGame, gameMode);
    if (!isHelpShown) {
        startGame();
    }
    if (isReplay_ || isPractice_) {
        return;  // watching or practising: no advertisement, no first-play mark, no tracking
    }
    if (isRetry && getInitialPlay(stageId)) {
        AdInterstitialUtil::getInstance()->showAdSplash();
    } else if (!getInitialPlay(stageId)) {
        setInitialPlayDone(stageId);  // once: each settings write is a durable one
    }
    if (!isRetry) {
        NativeExt::NativeInterface::sendStartTracking(stageId);
    }
}

void GameScene::onExitTransitionDidStart() {
    pe::Layer::onExitTransitionDidStart();
    // Leaving: nothing of this screen may fire any more (the ending sequence, the pause
    // button's animation).
    stopAllActions();
    unscheduleAllCallbacks();
    if (isReplay_) {
        ReplaySession::end();
    }
}

// ------------------------------------------------------------------ the run

bool GameScene::getIsStageLoaded() {
    GameLayer* game = getGameLayer();
    return game != nullptr && game->getIsStageLoaded();
}

void GameScene::refuseRun() {
    if (isGameOver) {
        return;
    }
    isGameOver = true;  // no run, no pause, no bookkeeping
    platformLogError("GameScene: stage %d of mode %d could not be loaded; no run", stageId,
                     gameMode);
    removeChildByTag(kHelpLayerTag);
    PlayerNotice::show("This stage could not be loaded", "このステージを読み込めませんでした");
    const int mode = gameMode;
    runAction(pe::sequence(
        pe::delay(PlayerNotice::kSeconds), pe::call([mode] {
            auto select = mode == kGameModeExtreme ? ExtremeSelectScene::createScene(mode)
                                                   : SelectScene::createScene(mode);
            if (select) {
                pe::Director::getInstance().replaceScene(
                    pe::TransitionFade::create(SelectScene::kFadeSeconds, std::move(select)));
            }
        })));
}

void GameScene::startGame() {
    if (isGameStart || isGameOver || !getIsStageLoaded()) {
        return;
    }
    platformLog("%s", "virtual void GameScene::startGame()");
    if (GameLayer* game = getGameLayer()) {
        game->startGame();
    }
    setTouchEnables(true);
    isGameStart = true;
}

void GameScene::updatePercentage(float percentage) {
    if (auto* progress = getChildByTag<ProgressNode>(kProgressTag)) {
        progress->updatePercentage(percentage);
    } else {
        earlyPercentage_ = percentage;
    }
}

int GameScene::getPercentage() {
    // The cast drops the fraction, so 79.9 counts as 79 and stays under the threshold of 80 in
    // checkEndingStatus.
    auto* progress = getChildByTag<ProgressNode>(kProgressTag);
    return progress != nullptr ? static_cast<int>(progress->getPercentage()) : 0;
}

void GameScene::pauseTouched() {
    // Once the run is over, or before it started, there is nothing to pause: the result and
    // the ending must not get a pause window whose continue would resume the game music.
    if (isGameOver || !isGameStart || getChildByTag(kPauseLayerTag) != nullptr) {
        return;
    }
    // Running effects are paused before the button sound starts; the other way round, the click
    // would be paused with them.
    pe::AudioEngine::get().pauseAllEffects();
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    pauseGame();
}

void GameScene::pauseGame() {
    if (isGameOver) {
        return;
    }
    // The music state is recorded only when the overlay is about to open. On a repeated call the
    // music is already paused, and recording again would lose the fact that it had been playing.
    if (getChildByTag(kPauseLayerTag) == nullptr) {
        musicWasPlaying_ = SoundManager::getInstance()->getIsPlaying();
        if (auto pause = PauseLayer::createWithDelegate(this)) {
            addChild(std::move(pause), kPauseLayerTag, kPauseLayerTag);
        }
    }
    setTouchEnables(false);
    // Pauses the game layer alone, so the overlay and this screen's own actions keep running.
    if (GameLayer* game = getGameLayer()) {
        game->pause();
    }
    SoundManager::getInstance()->pauseBgm();
}

void GameScene::restartTouched() {
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    if (GameLayer* game = getGameLayer()) {
        game->resume();
    }
    pe::AudioEngine::get().resumeAllEffects();
    if (musicWasPlaying_) {
        SoundManager::getInstance()->resumeBgm();
    }
    setTouchEnables(true);
}

void GameScene::titleTouched() {
    // Effects paused with the game would hold their mixer channels for ever: stop them first,
    // so that the button's own sound, played after, is heard.
    pe::AudioEngine::get().stopAllEffects();
    CommonFunction::myEffectPlayWithFile(kButtonSound);
    stopAllActions();
    unscheduleAllCallbacks();
    if (!isGameOver && isPractice_) {
        notePracticeReach();  // left during the run: the borders it passed were still reached
    }
    isGameOver = true;
    pe::Director& director = pe::Director::getInstance();
    director.resume();
    if (auto title = TitleScene::createScene()) {
        director.replaceScene(pe::TransitionFade::create(0.3f, std::move(title)));
    }
}

void GameScene::endGame(bool cleared) {
    if (isGameOver) {
        return;
    }
    isGameOver = true;
    isCleared = cleared;
    setTouchEnables(false);
    SoundManager::getInstance()->pauseBgm();
    if (isReplay_) {
        runAction(pe::sequence(pe::delay(kResultDelay), pe::call([this] { displayEndingLayer(); }),
                               pe::delay(kEndingDelay),
                               pe::call([this] { displayEndingScene(); })));
        return;  // watched again: nothing booked, nothing recorded
    }
    if (isPractice_) {
        recordRun();  // a last run (from a border: never a best); no fall mark
        notePracticeReach();
        runAction(pe::sequence(pe::delay(kResultDelay), pe::call([this] { displayEndingLayer(); }),
                               pe::delay(kEndingDelay),
                               pe::call([this] { displayEndingScene(); })));
        return;  // no trial, clear, unlock, ranking or achievement
    }
    recordRun();
    addStageTrials(stageId);
    if (cleared) {
        unlockNextStage(gameMode, stageId);
        ResultManager::getInstance()->updateStageFinishCount(stageId);
        NativeExt::NativeInterface::sendClearTracking(stageId);
        if (getStageTrials(stageId) > 4) {
            NativeExt::NativeInterface::launchReviewPopup();
        }
    }
    reportScore(cleared);
    if (cleared) {
        reportAchievement();
    }
    runAction(pe::sequence(pe::delay(kResultDelay), pe::call([this] { displayEndingLayer(); }),
                           pe::delay(kEndingDelay), pe::call([this] { displayEndingScene(); })));
}

void GameScene::recordRun() {
    GameLayer* game = getGameLayer();
    SettingsStore& store = SettingsStore::getInstance();
    if (game == nullptr || store.isMemoryOnly()) {
        return;  // no data folder on disk to keep runs in
    }
    if (std::optional<RunRecord> run = game->getRunRecord()) {
        RunRecorder::keep(*run, store.getDataFolder());
    }
    if (!isCleared && !isPractice_) {
        FallMap falls = FallMap::load(store.getDataFolder(), stageId, gameMode);
        falls.add(game->getRunSummary().percentage);
        std::string error;
        if (!falls.save(store.getDataFolder(), stageId, gameMode, error)) {
            platformLogError("where the run ended was not kept: %s", error.c_str());
            SaveNotice::noteFailure("where the run ended was not kept: " + error);
        }
    }
}

void GameScene::notePracticeReach() {
    GameLayer* game = getGameLayer();
    if (game == nullptr || game->getRunSummary().areasPassed <= 0) {
        return;  // its start border was reached before; nothing new to keep
    }
    const int area = RewardManager::getInstance()->getArea();
    if (!PracticeBorders::notePracticeArea(stageId, gameMode, area)) {
        SaveNotice::noteFailure("the area borders this practice run reached were not kept");
    }
}

void GameScene::displayEndingLayer() {
    const int percentage = getPercentage();
    const int trials = getStageTrials(stageId);
    // A practice run offers no continue: with no trials counted, the ending asks nothing of
    // the reward bookkeeping (and stores nothing for it).
    RewardManager::getInstance()->setTrials(isPractice_ ? 0 : trials);
    if (auto ending = EndingLayer::create(isCleared, percentage, trials)) {
        addChild(std::move(ending), kEndingLayerTag, kEndingLayerTag);
    }
}

void GameScene::displayEndingScene() {
    const int percentage = getPercentage();
    // A replay's ending asks nothing of the player (no review or share prompt is used up).
    const int status =
        isReplay_ || isPractice_ ? EndingPrompt::kOrdinaryRun : checkEndingStatus(percentage);
    if (auto scene = EndingScene::createScene(gameMode, stageId, percentage, isCleared, status)) {
        pe::Director::getInstance().replaceScene(
            pe::TransitionFade::create(0.4f, std::move(scene)));
    }
}

int GameScene::checkEndingStatus(int percentage) {
    if (checkIsBestScore(stageId, percentage) || percentage >= 80) {
        return EndingPrompt::kGoodRun;
    }
    const int trials = getStageTrials(stageId);
    // Due, not used up: the ending screen stores the review item when it shows the prompt
    // (it may not be able to: no rectangle advertisement, the continue offer, a quick exit).
    if (trials > 4 && !getIsReviewDone()) {
        return EndingPrompt::kReviewDue;
    }
    if (trials > 2 && percentage <= 14) {
        return EndingPrompt::kShortRun;
    }
    return EndingPrompt::kOrdinaryRun;
}

void GameScene::reportScore(bool cleared) {
    // 100 a clear, held at the largest int like the clear count it comes from.
    const long long clears = ResultManager::getInstance()->getStageFinishCount(stageId);
    const int score =
        cleared ? static_cast<int>(std::min<long long>(clears * 100, INT_MAX)) : getPercentage();
    platformLog("score : %d", score);
    NativeExt::NativeInterface::reportScoreAndroid(score, stageId);
}

void GameScene::reportAchievement() {
    // The count already includes this clear, so 1 means the first clear and larger counts are not
    // reported again.
    if (ResultManager::getInstance()->getStageFinishCount(stageId) > 1) {
        return;
    }
    platformLog("achievement : %d", stageId);
    NativeExt::NativeInterface::reportAchievementAndroid(stageId);
}

GameLayer* GameScene::getGameLayer() {
    return getChildByTag<GameLayer>(kGameLayerTag);
}

InputLayer* GameScene::getInputLayer() {
    return getChildByTag<InputLayer>(kInputLayerTag);
}

pe::Menu* GameScene::getPauseMenu() {
    return getChildByTag<pe::Menu>(kPauseMenuTag);
}

// ------------------------------------------------------------------ saved progress

bool GameScene::unlockNextStage(int mode, int stage) {
    // The last stage has no successor, and an already unlocked one is not written again. Returns
    // true only when this call did the unlocking.
    if (stage >= kStageCount || PrivateUserDefault::getStageUnlocked(mode, stage + 1)) {
        return false;
    }
    PrivateUserDefault::setStageUnlocked(mode, stage + 1, true);
    return true;
}

int GameScene::getStageTrials(int stage) {
    return PrivateUserDefault::getStageTrials(stage);
}

void GameScene::addStageTrials(int stage) {
    PrivateUserDefault::setStageTrials(stage, PrivateUserDefault::nextCount(getStageTrials(stage)));
}

bool GameScene::getInitialPlay(int stage) {
    return PrivateUserDefault::getInitialPlay(stage);
}

void GameScene::setInitialPlayDone(int stage) {
    PrivateUserDefault::setInitialPlay(stage, true);
}

bool GameScene::checkIsBestScore(int, int) {
    // Asked after the run has saved its best distance: the run is the player's best on the
    // stage when it improved that distance (saved progress keeps no best percentage). The run
    // that just ended is the one RewardManager was set up for by this screen.
    return RewardManager::getInstance()->getIsBestRecord();
}

bool GameScene::getIsReviewDone() {
    return PrivateUserDefault::getIsReviewDone();
}

void GameScene::setIsReviewDone() {
    PrivateUserDefault::setIsReviewDone(true);
}
