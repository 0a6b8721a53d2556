/*
 * Puts one attempt at a stage on the screen: it builds the sprites and the manager that simulates
 * the run, feeds the manager frame times and touches, and turns its callbacks into animations,
 * effects and sounds. init() prepares everything, but nothing moves until startGame() schedules
 * step(). The run stops through killPlayer() or reachPlayerGoal(), which both lead to endGame()
 * and from there to the delegate. runClock_, the sum of the frame times, is the shared time base
 * for recorded touches, the ghost and the summary.
 */
#include "Classes/Game/Layers/GameLayer.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/Backgrounds/BackGroundsLayer.h"
#include "Classes/Game/Layers/Hud/ControllerSprite.h"
#include "Classes/Game/Layers/Objects/ObjectsFaceLayer.h"
#include "Classes/Game/Layers/Objects/ObjectsLayer.h"
#include "Classes/Game/Layers/Overlays/DarkLayer.h"
#include "Classes/Game/Layers/Player/GhostRunnerSprite.h"
#include "Classes/Game/Layers/Player/PlayerSprite.h"
#include "Classes/Game/Layers/ReplaySession.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Classes/Game/Manager/CourseGeometry.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/PresentationCodes.h"
#include "Classes/Game/Manager/PresentationTimings.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Game/Manager/RunArchive.h"
#include "Classes/Game/Manager/RunStart.h"
#include "Classes/Game/Manager/RunTrace.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "Classes/Native/NativeInterface.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Rect2D.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"

namespace {

using WallClock = std::chrono::steady_clock;

// Measured on a steady clock, so a change of the system time during a run cannot distort the
// result.
double secondsSince(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

constexpr const char* kStepKey = "gameStep";
constexpr const char* kGhostKey = "ghostRunsOn";

// A function-local static is built on first use, so the path can be set however early. It is
// shared by all game layers and stays in force until it is set again.
std::string& stageFileOverride() {
    static std::string path;
    return path;
}

}  // namespace

// Takes effect for layers created afterwards, because the path is read while init() builds the
// run. Changing it between init() and a later use would make the stage hash differ from the stage
// being played.
void GameLayer::setStageFileOverride(std::string path) {
    stageFileOverride() = std::move(path);
}

const std::string& GameLayer::getStageFileOverride() {
    return stageFileOverride();
}

std::unique_ptr<GameLayer> GameLayer::create(int mode, int stageId, GameLayerDelegate* delegate) {
    std::unique_ptr<GameLayer> layer(new GameLayer());
    if (!layer->init(mode, stageId, delegate)) {
        return nullptr;
    }
    return layer;
}

// The scheduled lambdas capture this, so they are dropped before the members they use are
// destroyed.
GameLayer::~GameLayer() {
    unscheduleAllCallbacks();
}

// Succeeds even when the stage could not be created. The manager is then null, which
// getIsStageLoaded() reports and the other methods check for.
bool GameLayer::init(int gameMode, int stage, GameLayerDelegate* screen) {
    const WallClock::time_point loadStart = WallClock::now();
    winSize = pe::Director::getInstance().getVisibleSize();
    winCenter = Point2D(winSize.width / 2.0f, winSize.height / 2.0f);
    isJapanese = CommonFunction::isJapanese();
    mode = gameMode;
    stageId = stage;
    delegate = screen;
    isTouchActive = false;
    isUpdating = false;
    // The order matters: setObjects() creates the manager and settles startArea_ and isReplay_,
    // and loadGhost() decides by all three whether there is a ghost.
    setObjects();
    setParts();
    loadGhost();
    loadSeconds_ = secondsSince(loadStart);
    return true;
}

void GameLayer::setObjects() {
    if (auto sprite = PlayerSprite::create()) {
        // The sprite reports the end of its scripted motions back to this layer, whose
        // report...Done() methods pass the status on to the manager.
        sprite->setDelegate(this);
        sprite->setScale(0.8f);
        sprite->setAnchorPoint(Point2D(0.5f, 0.0f));
        sprite->setPosition(Point2D(CourseGeometry::kRunnerViewX, 190.0f));
        addChild(std::move(sprite), kPlayerTag, kPlayerTag);
    }
    ObjectsFaceLayer* faces = addChild(ObjectsFaceLayer::create(), kFacesTag, kFacesTag);
    ObjectsLayer* objects = addChild(ObjectsLayer::create(), kObjectsTag, kObjectsTag);
    if (objects != nullptr) {
        objects->setDelegate(faces);
    }
    initManager(objects);
}

void GameLayer::initManager(DMObjectsDelegate* objectsDelegate) {
    manager = RunStart::create(stageId, mode, stageFileOverride());
    if (!manager) {
        platformLogError("GameLayer: stage %d could not be created", stageId);
        return;
    }
    // Both delegates are in place before RunStart::begin(), so whatever the run reports while
    // starting already reaches this layer and the objects.
    manager->setDelegate(this);
    manager->setObjectsDelegate(objectsDelegate);
    RewardManager* reward = RewardManager::getInstance();
    startArea_ = 0;
    const std::optional<int> restartArea =
        reward->getIsRestart() ? std::optional<int>(reward->getArea()) : std::nullopt;
    restartedFromArea_ = RunStart::begin(*manager, mode, restartArea);
    if (restartArea && !restartedFromArea_) {
        // No such border (a stage changed under saved progress): start from the beginning.
        platformLog("GameLayer: stage %d has no area border %d; starting from the beginning",
                    stageId, *restartArea);
    }
    // startArea_ stays 0 for a start from the beginning, and the saved area is reset to match,
    // since getRunSummary() later subtracts one from the other.
    if (restartedFromArea_) {
        startArea_ = *restartArea;
    } else {
        reward->setArea(0);
    }
    isReplay_ = ReplaySession::isActive();
    // A replay neither saves a best record nor starts the recorder, so watching a run leaves no
    // trace of a new one.
    manager->setSavesBestRecord(!isReplay_);
    if (!isReplay_) {
        // The hash ties the record to the stage data it was played on; loadGhost() refuses a best
        // run whose hash differs.
        recorder_.start(stageId, mode, startArea_,
                        RunRecord::stageFileSha256(stageId, stageFileOverride()));
    }
}

void GameLayer::initBackGrounds(int backgroundType) {
    // The old background goes first, so that a change of type leaves a single child under this
    // tag.
    removeChildByTag(kBackgroundsTag);
    BackGroundsLayer* back =
        addChild(BackGroundsLayer::create(backgroundType), kBackgroundsTag, kBackgroundsTag);
    // The manager may still point at the background just removed, so it must be given the new one
    // before the run goes on.
    if (manager) {
        manager->setBackDelegate(back);
    }
}

void GameLayer::setParts() {
    const std::string name =
        std::string("main_controller_") + CommonFunction::languageSuffix(isJapanese) + ".png";
    if (auto controller = ControllerSprite::create(name)) {
        addChild(std::move(controller), kControllerTag, kControllerTag);
    }
    // Comes last because layout() finds the children by tag and can place only those already
    // added.
    layout();
}

void GameLayer::layout() {
    // The layer sits shortScreenShift lower on short screens (GameScene), so the controller is
    // raised by as much here: on the screen it stays 106 above the bottom. Its touch circle
    // is kept in screen coordinates.
    const float offset = shortScreenShift(winSize.height);
    if (pe::Node* controller = getChildByTag(kControllerTag)) {
        controller->setPosition(Point2D(winSize.width * 0.77f, offset + 106.0f));
        const Rect2D box = controller->getBoundingBox();
        // With a shift of 44 the controller sits at y 150 in the layer, and the centre of its
        // touch circle is at 106 on the screen.
        buttonCenter = Point2D(controller->getPositionX(), controller->getPositionY() - offset);
        // The circle is wider than the picture: a box 80 wide gives a radius of 52 instead of 40,
        // so a press slightly beside the button still counts.
        buttonRadius = 0.65f * box.size.width;
    }
    if (pe::Node* banner = getChildByTag(kSwitchTextTag)) {
        banner->setPosition(switchTextPosition());
    }
    if (auto* dark = getChildByTag<DarkLayer>(kDarkTag)) {
        dark->setArea(Rect2D(Point2D(0.0f, 0.0f), winSize));
    }
}

Point2D GameLayer::switchTextPosition() const {
    return Point2D(winCenter.x, winSize.height * 0.85f);
}

void GameLayer::onVisibleSizeChanged(const Size2D& visible) {
    // The sizes kept here are renewed before layout(), which derives the positions and the touch
    // circle from them.
    pe::Layer::onVisibleSizeChanged(visible);
    winSize = visible;
    winCenter = Point2D(visible.width / 2.0f, visible.height / 2.0f);
    layout();
}

bool GameLayer::getIsStageLoaded() const {
    return manager && manager->getStageReadResult().ok;
}

PlayerSprite* GameLayer::player() const {
    return getChildByTag<PlayerSprite>(kPlayerTag);
}

// The ghost is optional: whatever goes wrong here leaves ghost_ empty and the run playable without
// it.
void GameLayer::loadGhost() {
    ghost_.clear();
    SettingsStore& store = SettingsStore::getInstance();
    // The ghost is looked up by this run's own clock, which starts at zero, so a run begun at a
    // later border gets none. The data folder is needed below, which is why a memory-only store
    // ends here too.
    if (!PrivateUserDefault::getGhostOfBest() || isReplay_ || startArea_ != 0 || !manager ||
        store.isMemoryOnly()) {
        return;
    }
    const std::string path = RunArchive(store.getDataFolder()).bestRunPath(stageId, mode);
    // With an error code passed in, the check returns false for an unreadable path instead of
    // throwing.
    std::error_code missing;
    if (!std::filesystem::is_regular_file(path, missing)) {
        return;  // no best run yet: nothing to race
    }
    std::string error;
    std::optional<RunRecord> best = RunRecord::load(path, error);
    // The contents must match the run, not just the file's name. A mismatch empties best, which
    // also skips the hash test and ends at the log line below.
    if (best && (best->stage != stageId || best->mode != mode)) {
        error = "it is a run of stage " + std::to_string(best->stage) + " mode " +
                std::to_string(best->mode);
        best.reset();
    }
    if (best && best->stageSha256 != RunRecord::stageFileSha256(stageId, stageFileOverride())) {
        error = "it was played on another stage file";
        best.reset();
    }
    // build() is tried only on a run that passed both checks. The same error string serves
    // loading, checking and building, so one log line covers them all.
    if (!best || !ghost_.build(*best, stageFileOverride(), error)) {
        platformLog("GameLayer: no ghost of the best run (%s: %s)", path.c_str(), error.c_str());
        ghost_.clear();
        return;
    }
    if (auto sprite = GhostRunnerSprite::create()) {
        // Drawn at the order of the objects layer but under its own tag, by which placeGhost() and
        // killPlayer() find it.
        addChild(std::move(sprite), kObjectsTag, kGhostTag);
    } else {
        ghost_.clear();
    }
}

void GameLayer::placeGhost(double runTime) {
    auto* sprite = getChildByTag<GhostRunnerSprite>(kGhostTag);
    if (sprite == nullptr) {
        return;
    }
    // No sample for this time means there is nothing to show, so the sprite is hidden instead of
    // staying at its last place.
    const GhostTrack::Sample* at = ghost_.at(runTime);
    if (at == nullptr) {
        sprite->hide();
        return;
    }
    // The time is held as well as the place: if the best run ended at 12.5 s, a frame at 14.0 s is
    // shown with 12.5, so the animation stops too.
    if (ghost_.hasEnded(runTime)) {
        runTime = at->time;  // stands still where the best run ended
    }
    // Samples are in course coordinates; taking off the scroll gives the view, so x 900 with 780
    // scrolled is shown at 120. The manager is set here, since loadGhost() adds the sprite only
    // when there is one.
    sprite->showAt(Point2D(at->x - manager->getScrolled(), at->y), runTime);
}

// ------------------------------------------------------------------ start, end and stepping

void GameLayer::startGame() {
    if (!manager) {
        PLOVANTIS_ASSERT(false, "manager is nullptr...");
        return;  // nothing to step or touch
    }
    switchScheduleUpdate(true);
    isTouchActive = true;
    animatePlayer(PlayerAnimation::WALK);
    if (restartedFromArea_) {
        movePlayer(PlayerMotion::MOVIE_ASCEND);  // out of the exit pipe of that border
    }
}

void GameLayer::endGame(bool cleared) {
    // Only an outcome still at Timeout is replaced, so the first end decides: a later call with
    // the other result does not change it.
    if (outcome_ == RunSummary::Outcome::Timeout) {
        outcome_ = cleared ? RunSummary::Outcome::Cleared : RunSummary::Outcome::Killed;
    }
    switchScheduleUpdate(false);
    isTouchActive = false;
    if (delegate != nullptr) {
        delegate->endGame(cleared);
    }
}

void GameLayer::switchScheduleUpdate(bool on) {
    // A repeated call does nothing. endGame() switches off again after killPlayer() or
    // reachPlayerGoal() has done so, and a second switch-on would otherwise restart the step rule
    // in the middle of a run.
    if (on == isUpdating) {
        return;
    }
    isUpdating = on;
    if (on) {
        // Called every display frame; the 1/90 s rule inside decides when the run steps,
        // exactly as a call scheduled at that interval would, and the frame times also give
        // the run's clock.
        stepRule_ = IntervalStep(PresentationTimings::kGameStepInterval);
        schedule([this](float dt) { step(dt); }, 0.0f, kStepKey);
    } else {
        unschedule(kStepKey);
    }
}

void GameLayer::step(float dt) {
    // Once the run is switched off the clock no longer grows, so it keeps the length of the run
    // for the record and the summary.
    if (!isUpdating || !manager) {
        return;
    }
    const double frameStart = runClock_;
    // Every frame counts towards the clock, whether or not the run steps in it.
    runClock_ += static_cast<double>(dt);
    float elapsed = 0.0f;
    // At 120 frames a second a frame lasts about 8.3 ms, short of the 11.1 ms interval, so it can
    // pass without a step. The manager is given elapsed, the time since its last step, and not
    // this frame's dt.
    if (stepRule_.advance(dt, elapsed)) {
        const WallClock::time_point stepStart = WallClock::now();
        // If the run ends inside this call, the step that ended it is still traced and counted
        // below.
        manager->update(elapsed);
        stepSeconds_ += secondsSince(stepStart);
        if (trace_ != nullptr) {
            trace_->writeLine(updates_, frameStart, *manager);
        }
        ++updates_;
    }
    // Placed on every frame, including those without a step, at the same frame start time that a
    // trace line carries.
    placeGhost(frameStart);
}

void GameLayer::pause() {
    Node::pause();
    // The base call covers this node only, so the children are paused one by one; otherwise their
    // animations would run on under the pause window.
    for (const auto& child : getChildren()) {
        child->pause();
    }
}

void GameLayer::resume() {
    // The reverse order of pause(): the children run again before the layer's own stepping does.
    for (const auto& child : getChildren()) {
        child->resume();
    }
    Node::resume();
}

// ------------------------------------------------------------------ touches

void GameLayer::touchBegan(const Point2D& position) {
    // Paused (the pause window is up, which swallows touches but not keys): nothing starts.
    if (pe::Director::getInstance().isPaused() || isPaused() || !isTouchActive || !manager) {
        return;
    }
    // The replay's own presses are let through because they arrive while ScriptedInput is
    // dispatching.
    if (isReplay_ && !ScriptedInput::isDispatching()) {
        return;  // watching a run: the player's presses would make it another run
    }
    const float dx = position.x - buttonCenter.x;
    const float dy = position.y - buttonCenter.y;
    // Comparing squares avoids a root. With the centre at (370, 106) and a radius of 52, a touch
    // at (400, 140) gives 900 + 1156 = 2056, within 2704, and counts.
    if (dx * dx + dy * dy <= buttonRadius * buttonRadius) {
        activateButton(false);
        // The button's centre is recorded instead of the finger's place, so a recorded press
        // always lies inside this circle. The time is the clock at the end of the last frame.
        recorder_.note(runClock_, true, buttonCenter);
        manager->touchBegan();
    }
}

void GameLayer::touchMoved(const Point2D&) {}

void GameLayer::touchEnded(const Point2D&) {
    // The position is not looked at: a finger that slid off the button must still end the press,
    // or the run would go on as if it were held.
    if (pe::Director::getInstance().isPaused() || (isReplay_ && !ScriptedInput::isDispatching())) {
        return;
    }
    // Done even when the run no longer takes touches, so the button does not stay drawn as
    // pressed.
    activateButton(true);
    // Only while the run takes touches: an end arriving after the run (or before it) must
    // not reach the simulation.
    if (isTouchActive && manager) {
        recorder_.note(runClock_, false, buttonCenter);
        manager->touchEnded();
    }
}

void GameLayer::activateButton(bool released) {
    if (auto* controller = getChildByTag<ControllerSprite>(kControllerTag)) {
        // The controller counts as active while it waits for a press, hence the release activates
        // it and the press deactivates it.
        if (released) {
            controller->activate();
        } else {
            controller->deactivate();
        }
    }
}

// ------------------------------------------------------------------ DMDelegate

void GameLayer::animatePlayer(int code) {
    PlayerSprite* sprite = player();
    if (sprite == nullptr) {
        return;
    }
    // The codes arrive as plain integers; one that is not listed leaves the current animation
    // running.
    switch (code) {
        case PlayerAnimation::WALK:
            sprite->walk();
            break;
        case PlayerAnimation::JUMP:
            sprite->jump();
            break;
        case PlayerAnimation::DROP:
            sprite->drop();
            break;
        case PlayerAnimation::FLY:
            sprite->fly();
            break;
        case PlayerAnimation::FALL:
            sprite->fall();
            break;
        case PlayerAnimation::ENTER:
            sprite->enter();
            break;
        case PlayerAnimation::DIE:
            sprite->die();
            break;
        case PlayerAnimation::GOAL:
            sprite->goal();
            break;
        default:
            break;
    }
}

void GameLayer::movePlayer(int code) {
    PlayerSprite* sprite = player();
    if (sprite == nullptr) {
        return;
    }
    // These are the scripted motions of the movies, separate from the animation codes above; an
    // unlisted code is ignored here too.
    switch (code) {
        case PlayerMotion::MOVIE_JUMP:
            sprite->movieJump();
            break;
        case PlayerMotion::MOVIE_DESCEND:
            sprite->movieDescend();
            break;
        case PlayerMotion::MOVIE_ASCEND:
            sprite->movieAscend();
            break;
        case PlayerMotion::MOVIE_WALK:
            sprite->movieWalk();
            break;
        case PlayerMotion::MOVIE_STAY:
            sprite->movieStay();
            break;
        case PlayerMotion::MOVIE_GOAL:
            sprite->movieGoal();
            break;
        default:
            break;
    }
}

void GameLayer::setPlayerPosition(const Point2D& position) {
    if (PlayerSprite* sprite = player()) {
        sprite->setPosition(position);
    }
}

void GameLayer::setPlayerPositionX(float x) {
    if (PlayerSprite* sprite = player()) {
        sprite->setPositionX(x);
    }
}

void GameLayer::setPlayerPositionY(float y) {
    if (PlayerSprite* sprite = player()) {
        sprite->setPositionY(y);
    }
}

void GameLayer::killPlayer() {
    switchScheduleUpdate(false);
    animatePlayer(PlayerAnimation::DIE);
    if (getChildByTag(kGhostTag) != nullptr) {
        // The best run goes on where this one ended: its ghost runs on ahead (or stays where it
        // ended) over the stopped course until the screen goes.
        ghostClock_ = runClock_;
        // Uses its own key and clock, so runClock_ stays at the moment of death and the recorded
        // length of the run does not grow while the ghost moves on.
        schedule(
            [this](float dt) {
                ghostClock_ += static_cast<double>(dt);
                placeGhost(ghostClock_);
            },
            0.0f, kGhostKey);
    }
    // Comes last because it hands control to the delegate; the animation and the ghost are already
    // set up by then.
    endGame(false);
}

void GameLayer::boundPlayer() {
    CommonFunction::myEffectPlayWithFile("SE_Wall.mp3");
}

void GameLayer::reachPlayerGoal() {
    switchScheduleUpdate(false);
    endGame(true);
}

void GameLayer::updatePercentage(float percentage) {
    // Kept here because the record and the summary need the last value after the run, with or
    // without a delegate.
    lastPercentage_ = percentage;
    if (delegate != nullptr) {
        delegate->updatePercentage(percentage);
    }
}

void GameLayer::showSwitchText(int actionType) {
    // A banner lives for 2 s, 1.5 shown and 0.5 fading, and a request made in that time is
    // dropped.
    if (getChildByTag(kSwitchTextTag) != nullptr) {
        return;
    }
    const std::string name = std::string("main_switch_text_") +
                             CommonFunction::languageSuffix(isJapanese) + "_" +
                             std::to_string(actionType) + ".png";
    // The action's number is part of the frame name, so an action without a picture of its own
    // shows no banner.
    auto banner = pe::Sprite::createWithSpriteFrameName(name);
    if (!banner) {
        return;
    }
    banner->setPosition(switchTextPosition());
    banner->runAction(pe::sequence(pe::delay(1.5f), pe::fadeOut(0.5f), pe::removeSelf()));
    addChild(std::move(banner), kSwitchTextTag, kSwitchTextTag);
}

void GameLayer::showDamageEffect(const Point2D& position) {
    // Stored before the early return, so the summary knows the latest hit even while the effect of
    // an earlier one is still showing.
    damageView_ = position;
    if (getChildByTag(kDamageTag) != nullptr) {
        return;
    }
    if (auto effect = pe::Sprite::createWithSpriteFrameName("main_effect_damage.png")) {
        effect->setPosition(position);
        // Grows for 0.1 s, then shrinks and fades together for 0.5 s. During these 0.6 s further
        // damage adds neither a sprite nor a vibration.
        effect->runAction(pe::sequence(pe::scaleTo(0.1f, 1.2f),
                                       pe::spawn(pe::scaleTo(0.5f, 0.4f), pe::fadeOut(0.5f)),
                                       pe::removeSelf()));
        addChild(std::move(effect), kDamageTag, kDamageTag);
    }
    NativeExt::NativeInterface::vibrate();
}

void GameLayer::ringBestRecordSoundEffect() {
    CommonFunction::myEffectPlayWithFile("SE_BestRecord.mp3");
}

void GameLayer::showDarkLayer(const Point2D& position) {
    // A dark layer from an earlier call is removed, so that updateDarkLayer() finds the new one by
    // its tag.
    removeChildByTag(kDarkTag);
    DarkLayer* dark = addChild(DarkLayer::create(Rect2D(Point2D(0.0f, 0.0f), winSize), position),
                               kDarkTag, kDarkTag);
    if (dark != nullptr) {
        dark->scaleTo(PresentationTimings::kSpotSeconds, PresentationTimings::kSpotEndRadius);
    }
    CommonFunction::myEffectPlayWithFile("SE_CloseCurtain.mp3");
}

void GameLayer::updateDarkLayer(float dt) {
    auto* dark = getChildByTag<DarkLayer>(kDarkTag);
    // updateScale() stands before the manager test because it also advances the closing; the
    // manager hears of CLOSING only when it returns true.
    if (dark != nullptr && dark->updateScale(dt) && manager) {
        manager->updateEndingStatus(EndingStatus::CLOSING);
    }
}

void GameLayer::onReportStartEndingMovie() {
    SoundManager::getInstance()->pauseBgm();
    CommonFunction::myEffectPlayWithFile("SE_Fanfare.mp3");
    if (pe::Node* controller = getChildByTag(kControllerTag)) {
        // Hidden, not removed, so layout() still finds the controller after a change of screen
        // size.
        controller->setVisible(false);
    }
}

// ------------------------------------------------------------------ PlayerDelegate

void GameLayer::reportSwitchingMovieAnimationDone(int status) {
    if (manager) {
        manager->updateSwitchingStatus(status);
    }
}

void GameLayer::reportEndingMovieAnimationDone(int status) {
    if (manager) {
        manager->updateEndingStatus(status);
    }
}

// ------------------------------------------------------------------ the run's summary

void GameLayer::setIsPractice(bool on) {
    isPractice_ = on;
    if (manager) {
        // Works out again the rule that initManager() set before practice was known: a best record
        // is saved only outside both replays and practice.
        manager->setSavesBestRecord(!isReplay_ && !isPractice_);
    }
}

std::optional<RunRecord> GameLayer::getRunRecord() const {
    if (isReplay_ || !recorder_.canRecord()) {
        return std::nullopt;
    }
    // Only Cleared is recorded as a clear; a run that was killed or is still at Timeout is
    // recorded as not cleared.
    return recorder_.finish(outcome_ == RunSummary::Outcome::Cleared, lastPercentage_, runClock_);
}

RunSummary GameLayer::getRunSummary() const {
    RunSummary summary;
    summary.outcome = outcome_;
    summary.frames = updates_;
    summary.seconds = runClock_;
    summary.percentage = lastPercentage_;
    summary.stepSeconds = stepSeconds_;
    summary.loadSeconds = loadSeconds_;
    if (manager) {
        summary.finalX = manager->getPlayer()->positionX;
        if (damageView_) {
            // The hit was kept in view coordinates; adding the scroll turns it into a course
            // position, the reverse of what placeGhost() does: 120 with 780 scrolled gives 900.
            summary.damage = Point2D(damageView_->x + manager->getScrolled(), damageView_->y);
        }
    }
    const RewardManager* reward = RewardManager::getInstance();
    // Counts only this attempt: starting from area 3 and reaching area 5 gives 2.
    summary.areasPassed = reward->getArea() - startArea_;
    // The record flag is taken into account only once the run is over, so a summary asked for
    // earlier never claims a new best.
    summary.newBest = getIsRunOver() && reward->getIsBestRecord();
    return summary;
}
