/*
 * Builds a run of one stage, steps it during ordinary play, closes it, and passes its visible
 * results to the delegates. init loads the stage first, then derives the streaming state, the
 * runner and the course length from it. After that, update sends each frame either to the play
 * step or to the current movie. The play step moves the runner, derives the scroll from it, then
 * refreshes objects and hazards before testing collisions, so later calls rely on values set by
 * earlier ones. Positions inside are course positions; the forwarding methods at the end convert
 * them where a delegate expects view positions.
 */
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/CourseGeometry.h"

#include <cstdio>
#include <optional>

#include "Classes/Common/ProgressTransaction.h"
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/PlayerLogic.h"
#include "Classes/Game/Data/StageReader.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Game/Manager/TrigonManager.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"

namespace {
constexpr int kWindowPeriod = 5;  // the window changes every fifth frame of play
}  // namespace

std::unique_ptr<DataManager> DataManager::create(int stage, int gameMode) {
    std::unique_ptr<DataManager> manager(new DataManager());
    if (!manager->init(stage, gameMode)) {
        return nullptr;
    }
    return manager;
}

std::unique_ptr<DataManager> DataManager::createWithFile(const std::string& path, int stage,
                                                         int gameMode) {
    std::unique_ptr<DataManager> manager(new DataManager());
    // The path has to be in place before init, because loadData runs inside it and picks the file
    // from this field.
    manager->stageFilePath = path;
    if (!manager->init(stage, gameMode)) {
        return nullptr;
    }
    return manager;
}

std::unique_ptr<DataManager> DataManager::clone() const {
    // The copy skips init, so no file is read. Each field is carried over by hand: a field added
    // to the class has to be added here too, or the copy starts with its default.
    std::unique_ptr<DataManager> copy(new DataManager());
    copy->delegate = delegate;
    copy->objectsDelegate = objectsDelegate;
    copy->backDelegate = backDelegate;
    copy->scrollWeight = scrollWeight;
    copy->objectsData = objectsData ? std::make_unique<ObjectsData>(*objectsData) : nullptr;
    copy->stageID = stageID;
    copy->mode = mode;
    copy->player = player ? std::make_unique<PlayerData>(*player) : nullptr;
    copy->nextObjects = nextObjects ? std::make_unique<UserObjectsData>(*nextObjects) : nullptr;
    copy->activeObjects = activeObjects ? std::make_unique<ObjectsData>(*activeObjects) : nullptr;
    copy->scrolled = scrolled;
    copy->total = total;
    copy->isInMovie = isInMovie;
    copy->movieType = movieType;
    copy->isTouchEnabled = isTouchEnabled;
    copy->movieStatus = movieStatus;
    copy->timer = timer;
    copy->updateCount = updateCount;
    copy->stageFilePath = stageFilePath;
    copy->savesBestRecord = savesBestRecord;
    copy->stageReadResult = stageReadResult;
    copy->lastHit = lastHit;
    return copy;
}

DataManager::~DataManager() {
    // The delegates are borrowed, so they are only cleared; the run's own data is freed by its
    // unique_ptr members.
    delegate = nullptr;
    objectsDelegate = nullptr;
    backDelegate = nullptr;
}

bool DataManager::init(int stage, int gameMode) {
    stageID = stage;
    mode = gameMode;
    scrolled = 0.0f;
    scrollWeight = 1.0f;
    isInMovie = false;
    movieType = MovieType::STARTING;
    isTouchEnabled = true;
    timer = 0.0f;
    updateCount = 0;
    // The ring ghosts' sine table is built here, not in the first frame that needs it.
    TrigonManager::getInstance();
    // Order matters: initUserData gives up without objectsData, and loadData creates that object
    // even when the file cannot be read.
    loadData();
    initUserData();
    // The course length is known from the start, so progress never divides by zero, even for
    // a restart that places nothing.
    calcTotalDistance();
    return true;
}

bool DataManager::loadData() {
    // A stage is loaded once; a second call keeps the present one and returns false.
    if (objectsData) {
        return false;
    }
    objectsData = std::make_unique<ObjectsData>();
    // The cursors point into the stage's containers, so they may not outlive a change of stage
    // object.
    cursors.reset();
    std::optional<std::string> text;
    std::string name = stageFilePath;
    if (name.empty()) {
        // The longest 32-bit id takes 11 characters: 6 + 11 + 4 plus the terminator is 22 bytes,
        // which fits.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "STAGE_%d.txt", stageID);
        name = buffer;
        if (FileUtils::getInstance().isFileExist(name)) {
            text = FileUtils::getInstance().getStringFromFile(name);
        }
    } else {
        text = FileUtils::getInstance().readResource(name);
    }
    if (!text) {
        // An empty stage in its place, as for a rejected file, and said so.
        stageReadResult = StageReadResult{};
        stageReadResult.ok = false;
        stageReadResult.problem = "not found or unreadable";
        platformLogError("stage file %s not found or unreadable", name.c_str());
        return true;
    }
    // A rejected file is logged but still counts as loaded, so the run can start; the details stay
    // in stageReadResult.
    if (!StageReader::readStageText(*text, *objectsData, StageReadMode::Lenient, stageReadResult)) {
        platformLogError("stage file %s rejected: %s", name.c_str(),
                         stageReadResult.describe().c_str());
    }
    return true;
}

bool DataManager::initUserData() {
    if (!objectsData) {
        return false;
    }
    // Starts the run's bookkeeping afresh from the loaded stage. The best-record marker is written
    // into nextObjects, so that object must exist first, and the runner is set up last, once both
    // object sets are there.
    nextObjects = std::make_unique<UserObjectsData>(stageID, mode);
    DataHandler::initObjectsData(*objectsData, *nextObjects);
    DataHandler::setBestRecord(*nextObjects);
    activeObjects = std::make_unique<ObjectsData>(stageID);
    initPlayer();
    return true;
}

void DataManager::update(float dt) {
    // The flag is read once per frame, so a movie that begins or ends during a step takes over
    // from the next frame on.
    if (isInMovie) {
        updateInMovie(dt);
    } else {
        updateInGame(dt);
    }
}

void DataManager::updateInMovie(float dt) {
    if (!player) {
        return;
    }
    switch (movieType) {
        case MovieType::STARTING:
            updateInStartingMovie(dt);
            break;
        case MovieType::ENDING:
            updateInEndingMovie(dt);
            break;
        case MovieType::SWITCHING:
            updateInSwitchingMovie(dt);
            break;
        default:
            // A movie type without a case of its own is stepped as ordinary play.
            updateInGame(dt);
            break;
    }
}

void DataManager::updateInGame(float dt) {
    if (!player) {
        return;
    }
    PlayerData& p = *player;
    PlayerData previous;
    // The state before the move is kept because the collision test and updatePlayer both work from
    // the old and the new runner.
    PlayerLogic::copyPlayer(p, previous);
    PlayerLogic::updatePlayerWithoutCollision(p, dt, scrollWeight);
    // The scroll follows the runner: at course x 353 with the runner drawn at 53, scrolled is 300.
    scrolled = p.positionX - CourseGeometry::kRunnerViewX;
    updateCount = (updateCount + 1) % kWindowPeriod;
    // The count starts at 0 and wraps at 5, so the window is first refreshed on the fifth step.
    // Removal gets the negated scroll as a shift: an object at 340 with scrolled 300 comes to view
    // x 40.
    if (updateCount == 0) {
        checkRemoveObjects(-scrolled);
        checkAddObjects(scrolled + CourseGeometry::kAddEdge);
    }
    // Hazards move before the collision test, so hits are judged against this frame's positions.
    stepHazards(dt);
    const bool sprung = checkSprings(p);
    checkCurrentActionType(p);
    checkBestRecord(dt);
    // Either check may pull the runner back to a movie's start and correct scrolled, so both run
    // before anything is drawn from it.
    checkSwitchingMovieBegin(p);
    checkEndingMovieBegin(p);
    const bool hit = checkCollision(p, previous);
    scrollObjects(scrolled);
    updatePlayer(p, previous);
    checkNextSwitcher(scrolled + CourseGeometry::kAddEdge);
    updateBackground(dt);
    updatePercentage(progressPercent(scrolled));
    // A hit in the same frame as a spring launch does not end the run.
    if (hit && !sprung) {
        isTouchEnabled = false;
        // Only a hit that ends the run is shown (and so vibrates the phone).
        showDamageEffect(lastHit);
        endGame(false);
    }
}

void DataManager::stepHazards(float dt) {
    checkGhostHidden(dt);
    checkGhostAction(dt);
    checkFireAction(dt);
    checkMissileAction(dt);
}

void DataManager::endGame(bool reachedGoal) {
    // The run's bookkeeping (its best distance here; its trial, the next stage's unlock and its
    // clear count when the delegate books it) is one rewrite of the settings file: a crash or a
    // kill leaves all of it or none.
    ProgressTransaction bookkeeping;
    // The best is stored before the delegate is told, so its handler already finds the best-record
    // flag decided.
    saveBestRecord();
    if (delegate) {
        if (reachedGoal) {
            delegate->reachPlayerGoal();
        } else {
            delegate->killPlayer();
        }
    }
    if (!bookkeeping.commit()) {
        RewardManager::getInstance()->setIsBestRecord(false);  // a best not on disk is no best
    }
}

float DataManager::calcTotalDistance() {
    // The course ends at the goal if that lies beyond one design width, else at the right edge of
    // the last ground under the same condition, else at one design width. Subtracting the runner's
    // view offset makes the total comparable with scrolled: a goal at 5053 gives 5000, so scrolled
    // 2500 is 50 percent.
    float end = CourseGeometry::kDesignWidth;
    if (objectsData) {
        if (objectsData->goal.position.x > CourseGeometry::kDesignWidth) {
            end = objectsData->goal.position.x;
        } else if (!objectsData->grounds.empty()) {
            const GroundData& last = objectsData->grounds.rbegin()->second;
            if (last.position.x + last.size.width > CourseGeometry::kDesignWidth) {
                end = last.position.x + last.size.width;
            }
        }
    }
    total = end - CourseGeometry::kRunnerViewX;
    return total;
}

float DataManager::progressPercent(float distance) const {
    return total > 0.0f ? distance / total * 100.0f : 0.0f;
}

void DataManager::updatePercentage(float percent) {
    if (delegate) {
        delegate->updatePercentage(percent);
    }
}

bool DataManager::saveBestRecord() {
    if (!nextObjects || !player) {
        return false;
    }
    // With saving off the flag is cleared, so an earlier run's best is not announced again for
    // this one.
    if (!savesBestRecord) {
        RewardManager::getInstance()->setIsBestRecord(false);
        return false;
    }
    const bool saved = DataHandler::saveBestRecord(*nextObjects, *player);
    RewardManager::getInstance()->setIsBestRecord(saved);
    return saved;
}

// ---- Forwarding.

void DataManager::animatePlayer(int code) {
    if (delegate) {
        delegate->animatePlayer(code);
    }
}
void DataManager::movePlayer(int code) {
    if (delegate) {
        delegate->movePlayer(code);
    }
}
void DataManager::setPlayerPosition(const Point2D& viewPosition) {
    if (delegate) {
        delegate->setPlayerPosition(viewPosition);
    }
}
void DataManager::setPlayerPositionX(float viewX) {
    if (delegate) {
        delegate->setPlayerPositionX(viewX);
    }
}
void DataManager::setPlayerPositionY(float y) {
    if (delegate) {
        delegate->setPlayerPositionY(y);
    }
}
void DataManager::showSwitchText() {
    if (delegate && player) {
        delegate->showSwitchText(player->actionType);
    }
}
void DataManager::showDamageEffect(const Point2D& coursePosition) {
    if (delegate) {
        // Course to view: a hit at x 360 with scrolled 300 is shown at 60, and y is unchanged.
        delegate->showDamageEffect(coursePosition - Point2D(scrolled, 0.0f));
    }
}
void DataManager::showDarkLayer(const Point2D& coursePosition) {
    if (delegate) {
        delegate->showDarkLayer(coursePosition - Point2D(scrolled, 0.0f));
    }
}
void DataManager::updateDarkLayer(float dt) {
    if (delegate) {
        delegate->updateDarkLayer(dt);
    }
}
void DataManager::reportStartEndingMovie() {
    if (delegate) {
        delegate->onReportStartEndingMovie();
    }
}
void DataManager::showJumpEffect(const PlayerData& p) {
    if (objectsDelegate) {
        // Effects go to the objects layer in course coordinates, without subtracting scrolled.
        objectsDelegate->showJumpEffect(Point2D(p.positionX, p.positionY));
    }
}
void DataManager::showFlyEffect(const PlayerData& p) {
    if (objectsDelegate) {
        objectsDelegate->showFlyEffect(Point2D(p.positionX, p.positionY),
                                       PlayerLogic::isPlayerRising(p));
    }
}
void DataManager::scrollObjects(float) {
    if (objectsDelegate) {
        // The argument is ignored and the field is sent, so scrolled must be up to date before the
        // call.
        objectsDelegate->scrollObjects(scrolled);
    }
}
void DataManager::updateBackground(float dt) {
    if (backDelegate) {
        backDelegate->update(dt, scrollWeight);
    }
}
