#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Classes/Game/Data/ObjectsData.h"
#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Data/StageReadResult.h"
#include "Classes/Game/Data/UserObjectsData.h"
#include "Classes/Game/Manager/DMBackDelegate.h"
#include "Classes/Game/Manager/DMDelegate.h"
#include "Classes/Game/Manager/DMObjectsDelegate.h"
#include "Classes/Game/Manager/PresentationCodes.h"
#include "Classes/Game/Manager/StreamCursor.h"
#include "Engine/Base/Point2D.h"

// The headless model of one run of one stage: loads the stage, owns the runner and the objects
// inside the streaming window, advances everything once per displayed frame, turns touches into
// runner actions, decides death and the goal, and drives the entry, pipe-transit and ending
// movies. Every visible or audible consequence leaves through the three delegates (any may be
// null). Course units, seconds; the view's left edge is at course x `scrolled`, the runner is
// drawn 53 units right of it. Deterministic: time comes only from the dt arguments.
class DataManager {
  public:
    // Loads "STAGE_<stageID>.txt" through the resource files; never fails for a bad or missing
    // file (the stage is then empty; the problem is logged and readable through
    // getStageReadResult).
    static std::unique_ptr<DataManager> create(int stageID, int mode);
    // The same with an explicit stage file path (tools and tests).
    static std::unique_ptr<DataManager> createWithFile(const std::string& path, int stageID,
                                                       int mode);
    virtual ~DataManager();

    // A deep copy of the whole run state (stage, window, cursors, runner, movie state) for
    // search and replay tools. The copy keeps the same delegate pointers; rebind them.
    std::unique_ptr<DataManager> clone() const;

    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // ---- Fields. Setters of owned pointers take ownership and free the previous object.
    virtual DMDelegate* getDelegate() const { return delegate; }
    virtual void setDelegate(DMDelegate* d) { delegate = d; }
    virtual DMObjectsDelegate* getObjectsDelegate() const { return objectsDelegate; }
    virtual void setObjectsDelegate(DMObjectsDelegate* d) { objectsDelegate = d; }
    virtual DMBackDelegate* getBackDelegate() const { return backDelegate; }
    virtual void setBackDelegate(DMBackDelegate* d) { backDelegate = d; }
    virtual float getScrollWeight() const { return scrollWeight; }
    virtual void setScrollWeight(float w) { scrollWeight = w; }
    virtual ObjectsData* getObjectsData() const { return objectsData.get(); }
    // The stage's records must not be added or removed while a run streams them; records may
    // change in place. Replacing the whole stage is always allowed (and replaces what was read
    // from the file, with its read result).
    virtual void setObjectsData(ObjectsData* d) {
        objectsData.reset(d);
        cursors.reset();
        stageReadResult = StageReadResult{};
    }
    virtual int getStageID() const { return stageID; }
    virtual void setStageID(int id) { stageID = id; }
    virtual int getMode() const { return mode; }
    virtual void setMode(int m) { mode = m; }
    virtual PlayerData* getPlayer() const { return player.get(); }
    virtual void setPlayer(PlayerData* p) { player.reset(p); }
    virtual UserObjectsData* getNextObjects() const { return nextObjects.get(); }
    virtual void setNextObjects(UserObjectsData* n) { nextObjects.reset(n); }
    virtual ObjectsData* getActiveObjects() const { return activeObjects.get(); }
    virtual void setActiveObjects(ObjectsData* a) { activeObjects.reset(a); }
    virtual float getScrolled() const { return scrolled; }
    virtual void setScrolled(float s) { scrolled = s; }
    virtual float getTotal() const { return total; }
    virtual void setTotal(float t) { total = t; }
    virtual bool getIsInMovie() const { return isInMovie; }
    virtual void setIsInMovie(bool b) { isInMovie = b; }
    virtual int getMovieType() const { return movieType; }
    virtual void setMovieType(int t) { movieType = t; }
    virtual bool getIsTouchEnabled() const { return isTouchEnabled; }
    virtual void setIsTouchEnabled(bool b) { isTouchEnabled = b; }
    virtual int getMovieStatus() const { return movieStatus; }
    virtual void setMovieStatus(int s) { movieStatus = s; }
    virtual float getTimer() const { return timer; }
    virtual void setTimer(float t) { timer = t; }
    virtual int getUpdateCount() const { return updateCount; }
    virtual void setUpdateCount(int c) { updateCount = c; }

    // ---- Frame loop (one call per displayed frame; dt in seconds).
    virtual void update(float dt);
    virtual bool loadData();
    virtual void updateInGame(float dt);
    virtual void updateInMovie(float dt);
    virtual void updateInStartingMovie(float dt);
    virtual void updateInEndingMovie(float dt);
    virtual void updateInSwitchingMovie(float dt);
    // Best-record marker.
    virtual void checkAddObject(BestRecord& marker, float edge);
    virtual void checkRemoveObject(BestRecord& marker, float shift);
    virtual void checkBestRecord(float dt);
    virtual bool saveBestRecord();
    // Off: the run saves no best distance (a recorded run watched again); on by default.
    void setSavesBestRecord(bool on) { savesBestRecord = on; }

    bool initUserData();

    // ---- Run start and end, progress.
    bool initObjects();
    bool initObjects(int area);
    bool initObjectsWithWeight();
    float calcScrolledWithArea(int area);
    void setScrolledDistanceImmedietely(PlayerData& p, float distance);
    void endGame(bool reachedGoal);
    float calcTotalDistance();
    void updatePercentage(float percent);

    // ---- Touches (controller began, any touch ended).
    void touchBegan();
    void touchEnded();

    // ---- Reports from the presentation: a scripted motion or the closing effect ended.
    void updateSwitchingStatus(int status);
    void updateEndingStatus(int status);

    // ---- Runner.
    bool initPlayer();
    void updatePlayer(PlayerData& p, const PlayerData& previous);
    bool checkSprings(PlayerData& p);
    void expandSpring(SpringData& spring, PlayerData& p);
    void setFirstActionType(PlayerData& p);
    bool checkCurrentActionType(PlayerData& p);

    // ---- Streaming window. Codes: 1 grounds, 2 bars, 3 scaffolds, 4 blocks, 11 triangles,
    // 12 spikes, 13 bombs, 14 ghosts, 15 fires, 16 missiles, 101 springs, 102 goal,
    // 103 switchers.
    int getNextObject(int code) const;
    void setNextObject(int code, int value);
    void checkAddObjects(float edge);
    // One kind's add pass; `Map` is a DataSequence or a DataMatrix of the whole stage.
    template <typename Map>
    void checkAddObjects(const Map& stageMap, int code, float edge, StreamCursor<Map>& cursor);
    void checkRemoveObjects(float shift);
    template <typename T>
    void checkRemoveObjects(DataMatrix<T>& activeMap, float shift);
    template <typename T>
    void setObject(const T& record, int column);
    template <typename T>
    void setObject(const T& record, int column, int index);
    void setObject(const GoalData& goal);
    template <typename T>
    void removeObject(const T& record, int column);
    template <typename T>
    void removeObject(const T& record, int column, int index);

    // ---- Collisions.
    bool checkCollision(PlayerData& p, const PlayerData& previous);
    template <typename T>
    bool checkCollision(const DataMatrix<T>& activeMap, PlayerData& p, const PlayerData& previous,
                        Point2D& hit);
    template <typename T>
    bool checkCollision(const DataMatrix<T>& activeMap, PlayerData& p, Point2D& hit);
    bool checkCollision(const DataMatrix<GhostData>& ghosts, PlayerData& p, Point2D& hit);
    bool checkGoBeyond(PlayerData& p, Point2D& hit);
    bool checkCeilInMovie(PlayerData& p);
    // Course position of the last lethal hit found by checkCollision.
    const Point2D& getLastHit() const { return lastHit; }

    // ---- Hazards.
    void checkGhostHidden(float dt);
    void checkGhostAction(float dt);
    void checkFireAction(float dt);
    void checkMissileAction(float dt);
    void driftGhost(GhostData& ghost, float dt);
    void turnGhost(GhostData& ghost, float dt);
    void moveFire(FireData& fire, float dt);
    void moveMissile(MissileData& missile, float dt);
    void hideGhost(const GhostData& ghost);
    void showGhost(const GhostData& ghost);

    // ---- Movies.
    bool checkStartingMovieEnd(PlayerData& p);
    bool checkSwitchingMovieBegin(PlayerData& p);
    void checkReplaceSwitchingStatus(PlayerData& p);
    void prepareSwitchingMovieFromMiddle(const SwitcherData& switcher, PlayerData& p);
    bool checkEndingMovieBegin(PlayerData& p);
    void checkReplaceEndingStatus(PlayerData& p);
    bool checkNextSwitcher(float edge);

    // ---- Forwarding to the delegates (nothing when the delegate is null).
    void animatePlayer(int code);
    void movePlayer(int code);
    void setPlayerPosition(const Point2D& viewPosition);
    void setPlayerPositionX(float viewX);
    void setPlayerPositionY(float y);
    void showSwitchText();
    void showDamageEffect(const Point2D& coursePosition);
    void showDarkLayer(const Point2D& coursePosition);
    void updateDarkLayer(float dt);
    void reportStartEndingMovie();
    void showJumpEffect(const PlayerData& p);
    void showFlyEffect(const PlayerData& p);
    void scrollObjects(float ignored);
    void updateBackground(float dt);

    // How the stage file was read (ok when it was missing: an absent file is not malformed).
    const StageReadResult& getStageReadResult() const { return stageReadResult; }

  protected:
    DataManager() = default;
    bool init(int stage, int gameMode);

  private:
    // Adds one stage entry to the window: a record, or every record of a matrix column.
    template <typename T>
    void addEntry(const T& record, int key);
    template <typename T>
    void addEntry(const std::map<std::int32_t, T>& column, int key);
    void stepHazards(float dt);
    void transitStep(float dt);
    void borderStep(float dt);
    bool endWhenOffCourse(PlayerData& p);
    void reportStatusFailure(int status);
    const SwitcherData* firstActiveSwitcher() const;
    float progressPercent(float distance) const;

    DMDelegate* delegate = nullptr;
    DMObjectsDelegate* objectsDelegate = nullptr;
    DMBackDelegate* backDelegate = nullptr;
    float scrollWeight = 0.0f;
    std::unique_ptr<ObjectsData> objectsData;
    int stageID = 0;
    int mode = 0;
    std::unique_ptr<PlayerData> player;
    std::unique_ptr<UserObjectsData> nextObjects;
    std::unique_ptr<ObjectsData> activeObjects;
    float scrolled = 0.0f;
    float total = 0.0f;
    bool isInMovie = false;
    int movieType = 0;
    bool isTouchEnabled = false;
    int movieStatus = 0;
    float timer = 0.0f;
    int updateCount = 0;

    bool savesBestRecord = true;
    std::string stageFilePath;  // empty: "STAGE_<id>.txt" through the resource search paths
    StageReadResult stageReadResult;
    Point2D lastHit;
    StageStreamCursors cursors;  // not copied by clone(): they point into this run's stage
};
