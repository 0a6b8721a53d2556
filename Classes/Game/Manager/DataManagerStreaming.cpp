// The streaming window: objects enter the active set 480 units right of the view's left edge
// and leave it once their right edge is left of the view. Also the start and the restart of a
// run, the weighted hazard precomputation, and the best-record marker's placement.
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/PlayerLogic.h"
#include "Classes/Game/Manager/CourseGeometry.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Engine/Base/TextNumber.h"

namespace {

// Each code picks the UserObjectsData field that holds the next column to add for one kind of
// object. The caller of checkAddObjects has to pass a stage map together with its own code and
// cursor, because two kinds sharing a code would overwrite each other's next column.
enum Code {
    GROUNDS = 1,
    BARS = 2,
    SCAFFOLDS = 3,
    BLOCKS = 4,
    TRIANGLES = 11,
    SPIKES = 12,
    BOMBS = 13,
    GHOSTS = 14,
    FIRES = 15,
    MISSILES = 16,
    SPRINGS = 101,
    GOAL = 102,
    SWITCHERS = 103,
};

// Dropping the fraction matters to the removal tests: a right edge at -0.5 becomes 0 and the
// object stays, and only from -1.0 on is the result negative.
int whole(float v) {
    return TextNumber::truncateToInt(static_cast<double>(v));
}

}  // namespace

// A negative result means that kind has nothing left to add. 0 is a real column, and also the
// answer when nextObjects is not set or the code is unknown.
int DataManager::getNextObject(int code) const {
    if (!nextObjects) {
        return 0;
    }
    const UserObjectsData& n = *nextObjects;
    switch (code) {
        case GROUNDS:
            return n.nextGround;
        case BARS:
            return n.nextBar;
        case SCAFFOLDS:
            return n.nextScaffold;
        case BLOCKS:
            return n.nextBlock;
        case TRIANGLES:
            return n.nextTriangle;
        case SPIKES:
            return n.nextSpike;
        case BOMBS:
            return n.nextBomb;
        case GHOSTS:
            return n.nextGhost;
        case FIRES:
            return n.nextFire;
        case MISSILES:
            return n.nextMissile;
        case SPRINGS:
            return n.nextSpring;
        case GOAL:
            return n.nextGoal;
        case SWITCHERS:
            return n.nextSwitcher;
        default:
            return 0;
    }
}

void DataManager::setNextObject(int code, int value) {
    if (!nextObjects) {
        return;
    }
    UserObjectsData& n = *nextObjects;
    switch (code) {
        case GROUNDS:
            n.nextGround = value;
            break;
        case BARS:
            n.nextBar = value;
            break;
        case SCAFFOLDS:
            n.nextScaffold = value;
            break;
        case BLOCKS:
            n.nextBlock = value;
            break;
        case TRIANGLES:
            n.nextTriangle = value;
            break;
        case SPIKES:
            n.nextSpike = value;
            break;
        case BOMBS:
            n.nextBomb = value;
            break;
        case GHOSTS:
            n.nextGhost = value;
            break;
        case FIRES:
            n.nextFire = value;
            break;
        case MISSILES:
            n.nextMissile = value;
            break;
        case SPRINGS:
            n.nextSpring = value;
            break;
        case GOAL:
            n.nextGoal = value;
            break;
        case SWITCHERS:
            n.nextSwitcher = value;
            break;
        default:
            break;
    }
}

// The record enters the active set before the delegate hears of it, so a callback already finds it
// there. activeObjects is dereferenced unchecked, so callers must have tested it.
template <typename T>
void DataManager::setObject(const T& record, int column) {
    DataHandler::insert(*activeObjects, record, column);
    if (objectsDelegate) {
        objectsDelegate->setObject(record);
    }
}

// For kinds that can have several objects in one column; index tells them apart within it.
template <typename T>
void DataManager::setObject(const T& record, int column, int index) {
    DataHandler::insert(*activeObjects, record, column, index);
    if (objectsDelegate) {
        objectsDelegate->setObject(record);
    }
}

void DataManager::setObject(const GoalData& goal) {
    DataHandler::insert(*activeObjects, goal);
    if (objectsDelegate) {
        objectsDelegate->setObject(goal);
    }
}

// Runs in the opposite order to setObject: the delegate is told while the record still exists,
// since record is often a reference into the active set.
template <typename T>
void DataManager::removeObject(const T& record, int column) {
    if (objectsDelegate) {
        objectsDelegate->removeObject(record);
    }
    const T copy = record;  // the record may be the very entry being erased
    DataHandler::erase(*activeObjects, copy, column);
}

template <typename T>
void DataManager::removeObject(const T& record, int column, int index) {
    if (objectsDelegate) {
        objectsDelegate->removeObject(record);
    }
    const T copy = record;
    DataHandler::erase(*activeObjects, copy, column, index);
}

// Columns already added lie before the next key; the walk starts at the node where the last
// pass stopped (or, when that is unknown, at the first key not below the next key), so a pass
// costs the same however long the stage is.
template <typename Map>
void DataManager::checkAddObjects(const Map& stageMap, int code, float edge,
                                  StreamCursor<Map>& cursor) {
    const int next = getNextObject(code);
    // The comparison is strict, so a column exactly at the edge waits for a later pass: with next
    // at 480, an edge of 480 adds nothing and 480.5 adds it.
    if (next < 0 || !(edge > static_cast<float>(next))) {
        return;
    }
    // Marks the kind as exhausted in advance; the mark survives only if the walk reaches the end
    // of the map. With columns 100, 300 and 700, next at 100 and an edge of 480, the walk adds 100
    // and 300, then stores 700 as the next column.
    setNextObject(code, -1);
    for (auto it = cursor.resume(stageMap, next); it != stageMap.end(); ++it) {
        const int key = it->first;
        if (edge > static_cast<float>(key)) {
            addEntry(it->second, key);
        } else {
            setNextObject(code, key);
            cursor.remember(stageMap, it);
            return;
        }
    }
}

// Chosen for maps that hold one record per column, such as grounds and switchers; the overload
// below takes the maps whose columns are themselves maps by index.
template <typename T>
void DataManager::addEntry(const T& record, int key) {
    setObject(record, key);
}

template <typename T>
void DataManager::addEntry(const std::map<std::int32_t, T>& column, int key) {
    for (const auto& [index, record] : column) {
        setObject(record, key, index);
    }
}

// The edge is a course position, the scrolled distance plus kAddEdge. Switchers are left out on
// purpose: checkNextSwitcher adds them itself, because it has to notice the pass in which one
// arrives.
void DataManager::checkAddObjects(float edge) {
    if (!objectsData || !activeObjects) {
        return;
    }
    const ObjectsData& stage = *objectsData;
    checkAddObjects(stage.grounds, GROUNDS, edge, cursors.grounds);
    checkAddObjects(stage.bars, BARS, edge, cursors.bars);
    checkAddObjects(stage.scaffolds, SCAFFOLDS, edge, cursors.scaffolds);
    checkAddObjects(stage.blocks, BLOCKS, edge, cursors.blocks);
    checkAddObjects(stage.triangles, TRIANGLES, edge, cursors.triangles);
    checkAddObjects(stage.spikes, SPIKES, edge, cursors.spikes);
    checkAddObjects(stage.bombs, BOMBS, edge, cursors.bombs);
    checkAddObjects(stage.ghosts, GHOSTS, edge, cursors.ghosts);
    checkAddObjects(stage.fires, FIRES, edge, cursors.fires);
    checkAddObjects(stage.missiles, MISSILES, edge, cursors.missiles);
    checkAddObjects(stage.springs, SPRINGS, edge, cursors.springs);
    const int nextGoal = getNextObject(GOAL);
    // The goal is a single record rather than a map, so it needs no cursor, and the -1 keeps it
    // from being added twice.
    if (nextGoal >= 0 && edge > static_cast<float>(nextGoal)) {
        setNextObject(GOAL, -1);
        setObject(stage.goal);
    }
    checkAddObject(activeObjects->bestRecord, edge);
}

// Only the leftmost active column is examined, so objects in later columns wait until that one has
// gone. shift converts a course position into a view position.
template <typename T>
void DataManager::checkRemoveObjects(DataMatrix<T>& activeMap, float shift) {
    if (activeMap.empty()) {
        return;
    }
    auto& [key, column] = *activeMap.begin();
    for (auto& [index, record] : column) {
        const Size2D size = DataHandler::getObjectsSize(record);
        const Point2D anchor = DataHandler::getObjectsAnchor(record);
        // The key is the x of the anchor, so only the part of the width right of the anchor is
        // added. With key 1000, width 40 and anchor 0.5 the right edge is 1020; a shift of -1021
        // gives -1 and removes the object, while -1020.5 truncates to 0 and keeps it.
        const float right = static_cast<float>(key) + size.width * (1.0f - anchor.x) + shift;
        if (whole(right) < 0) {
            // This erases from the map being walked, so the loop must not continue: record and the
            // loop's iterator may no longer be valid.
            removeObject(record, key, index);
            return;  // at most one object of a kind per pass
        }
    }
}

void DataManager::checkRemoveObjects(float shift) {
    if (!activeObjects) {
        return;
    }
    ObjectsData& active = *activeObjects;
    if (!active.grounds.empty()) {
        const auto& [key, ground] = *active.grounds.begin();
        // A ground's position.x is taken as its left edge, so the full width is added without an
        // anchor.
        if (whole(ground.position.x + ground.size.width + shift) < 0) {
            removeObject(ground, key);
        }
    }
    checkRemoveObjects(active.bars, shift);
    checkRemoveObjects(active.scaffolds, shift);
    checkRemoveObjects(active.blocks, shift);
    checkRemoveObjects(active.triangles, shift);
    checkRemoveObjects(active.spikes, shift);
    checkRemoveObjects(active.bombs, shift);
    checkRemoveObjects(active.ghosts, shift);
    checkRemoveObjects(active.fires, shift);
    checkRemoveObjects(active.missiles, shift);
    checkRemoveObjects(active.springs, shift);
    if (!active.switchers.empty()) {
        const auto& [key, switcher] = *active.switchers.begin();
        // The exit pipe's right edge.
        const float right = static_cast<float>(
            static_cast<double>(key) + static_cast<double>(CourseGeometry::kRunnerViewX) +
            static_cast<double>(CourseGeometry::kPipeWidth) + static_cast<double>(shift));
        // Compared without truncation, so a switcher leaves as soon as the edge is below 0, up to
        // one unit earlier than the other kinds.
        if (right < 0.0f) {
            removeObject(switcher, key);
        }
    }
    checkRemoveObject(active.bestRecord, shift);
}

void DataManager::checkAddObject(BestRecord& marker, float edge) {
    if (!nextObjects) {
        return;
    }
    const int record = nextObjects->bestRecord;
    // Covers both a run without a record and a marker already placed, which is stored as -1.
    if (record < 1) {
        return;
    }
    // Returning here leaves the stored record untouched, so a later pass can still place the
    // marker if total has grown by then.
    if (total <= static_cast<float>(record)) {
        return;  // at or beyond the course end: no marker
    }
    if (edge <= static_cast<float>(record)) {
        return;
    }
    nextObjects->bestRecord = -1;
    marker = DataHandler::convertIntToData(record);
    if (objectsDelegate) {
        objectsDelegate->setObject(marker);
    }
}

void DataManager::checkRemoveObject(BestRecord& marker, float shift) {
    if (!DataHandler::getIsActive(marker)) {
        return;
    }
    // The marker's right edge is taken as 5 units past its position: at 700 it stays with a shift
    // of -705.5 and goes with -706.
    if (whole(static_cast<float>(marker.positionX) + 5.0f + shift) < 0) {
        if (objectsDelegate) {
            objectsDelegate->removeObject(marker);
        }
        marker = BestRecord{0, false};
    }
}

// Returns true only while a border that is not a start lies inside the view, more than 0 and less
// than kDesignWidth from its left edge. The pass that adds a switcher returns false.
bool DataManager::checkNextSwitcher(float edge) {
    if (!objectsData || !activeObjects) {
        return false;
    }
    const auto& active = activeObjects->switchers;
    // An arrival is detected by comparing sizes around the add, so nothing may be removed from the
    // switchers in between.
    const std::size_t before = active.size();
    checkAddObjects(objectsData->switchers, SWITCHERS, edge, cursors.switchers);
    const std::size_t after = active.size();
    if (after > before) {
        // Columns are added in ascending order, so the last map entry is the newest.
        const SwitcherData& newest = active.rbegin()->second;
        if (!newest.isStart && backDelegate) {
            backDelegate->setNextLayer(newest.backgroundType);
        }
        return false;
    }
    if (after > 0) {
        const SwitcherData& newest = active.rbegin()->second;
        if (!newest.isStart) {
            // Taking kAddEdge off again gives the scrolled distance, so this is the border's view
            // position. With a border at 1000 and an edge of 1280, 1280 - 480 = 800 and the
            // distance is 200.
            float distance = newest.positionX - (edge - CourseGeometry::kAddEdge);
            // Once the border has passed the left edge, the layers are held at distance 0.
            if (!(distance > 0.0f)) {
                distance = 0.0f;
            }
            if (backDelegate) {
                backDelegate->moveLayers(distance);
            }
            return distance > 0.0f && distance < CourseGeometry::kDesignWidth;
        }
    }
    return false;
}

// Starts a run from the beginning: with nothing scrolled, the edge is kAddEdge alone.
bool DataManager::initObjects() {
    if (!player) {
        return false;
    }
    checkAddObjects(CourseGeometry::kAddEdge);
    setFirstActionType(*player);
    calcTotalDistance();
    PlayerLogic::initPlayerPositionX(*player);
    PlayerLogic::setPlayerWalk(*player);
    // Has to follow initPlayerPositionX, whose starting x it replaces for the opening movie.
    setPlayerPositionX(-10.0f);
    isInMovie = true;
    movieType = MovieType::STARTING;
    return true;
}

// Restarts a run at an area border. The scrolled distance must be set first, because both adds
// below derive their edge from it.
bool DataManager::initObjects(int area) {
    if (!player || !objectsData) {
        return false;
    }
    const float start = calcScrolledWithArea(area);
    if (start == 0.0f) {
        return false;  // no such border: the run stays as created
    }
    setScrolledDistanceImmedietely(*player, start);
    checkAddObjects(scrolled + CourseGeometry::kAddEdge);
    // The general add skips switchers, so they are added here directly, without the background
    // change checkNextSwitcher would trigger.
    checkAddObjects(objectsData->switchers, SWITCHERS, scrolled + CourseGeometry::kAddEdge,
                    cursors.switchers);
    checkCurrentActionType(*player);
    scrollObjects(scrolled);
    calcTotalDistance();
    updatePercentage(progressPercent(scrolled));
    return true;
}

// Counts borders from 0 in course order and returns the column of the requested one, preparing its
// switching movie on the way. With borders at 500, 1500 and 3200, area 1 gives 1500. Area 3 passes
// the size test but runs off the loop and gives 0, which the caller reads as no border.
float DataManager::calcScrolledWithArea(int area) {
    if (!objectsData || !player || area < 0 ||
        objectsData->switchers.size() < static_cast<std::size_t>(area)) {
        return 0.0f;
    }
    int number = 0;
    for (const auto& [key, switcher] : objectsData->switchers) {
        if (number == area) {
            prepareSwitchingMovieFromMiddle(switcher, *player);
            return static_cast<float>(key);
        }
        ++number;
    }
    return 0.0f;
}

// Needs objectsData and nextObjects to be set, as both are dereferenced unchecked. The distance is
// passed on in whole units, matching the integer column keys.
void DataManager::setScrolledDistanceImmedietely(PlayerData&, float distance) {
    scrolled = distance;
    DataHandler::initObjectsDataFromMiddle(*objectsData, *nextObjects, whole(distance));
}

// Works on the stage records in place and depends on scrollWeight, which must therefore be set
// beforehand. At a weight of exactly 1 the records stay as loaded.
bool DataManager::initObjectsWithWeight() {
    if (scrollWeight == 1.0f || !objectsData) {
        return true;
    }
    for (auto& [column, ghosts] : objectsData->ghosts) {
        for (auto& [index, ghost] : ghosts) {
            // Only ghosts of type 1 get the precomputed data, whereas missiles get it whatever
            // their type.
            if (ghost.type == 1) {
                DataHandler::initBufferDataWithWeight(ghost, scrollWeight);
            }
        }
    }
    for (auto& [column, missiles] : objectsData->missiles) {
        for (auto& [index, missile] : missiles) {
            DataHandler::initBufferDataWithWeight(missile, scrollWeight);
        }
    }
    return true;
}
