#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Game/Layers/GameLayerDelegate.h"
#include "Classes/Game/Layers/Hud/InputTarget.h"
#include "Classes/Game/Layers/Player/PlayerDelegate.h"
#include "Classes/Game/Layers/RunRecorder.h"
#include "Classes/Game/Manager/DMDelegate.h"
#include "Classes/Game/Manager/GhostTrack.h"
#include "Classes/Game/Manager/RunSummary.h"
#include "Engine/Base/IntervalStep.h"
#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Layer.h"

class DataManager;
class DMObjectsDelegate;
class RunTrace;

// The bridge between the run simulation and the display: builds the run's layers (backgrounds
// 1, objects 2, runner 3, pipe fronts 4, damage effect 5, spotlight 6, area banner 7,
// controller 8; z-order = tag; the ghost of the best run, tag 9, is drawn at the objects' depth
// after them, under the runner), creates the DataManager and steps it on the frame clock
// (every 1/90 s, with the elapsed time), passes controller touches on, and answers the
// simulation's delegate with sprites, effects, sounds and vibration.
class GameLayer : public pe::Layer, public DMDelegate, public PlayerDelegate, public InputTarget {
  public:
    enum Tag : int {
        kBackgroundsTag = 1,
        kObjectsTag = 2,
        kPlayerTag = 3,
        kFacesTag = 4,
        kDamageTag = 5,
        kDarkTag = 6,
        kSwitchTextTag = 7,
        kControllerTag = 8,
        kGhostTag = 9,
    };

    // The layer, or nullptr when initialisation fails.
    static std::unique_ptr<GameLayer> create(int mode, int stageId, GameLayerDelegate* delegate);
    ~GameLayer() override;

    virtual void initManager(DMObjectsDelegate* objectsDelegate);
    void setObjects();
    void setParts();
    // Places the controller (and its touch circle), an area banner and the spotlight for the
    // visible size (winSize): when built and whenever the visible size changes.
    void layout();

    // Starts stepping the run and accepting touches (the help overlay was dismissed).
    void startGame();
    void endGame(bool cleared);
    // The pause overlay: this layer and its direct children stop and go on.
    void pause();
    void resume();
    void switchScheduleUpdate(bool on);

    // Touches in screen (scene) coordinates, from the input layer.
    void touchBegan(const Point2D& position) override;
    void touchMoved(const Point2D& position) override;
    // Also the end of a touch the system took away (the input layer forwards a cancelled
    // touch as ended); it reaches the simulation only while touches are active.
    void touchEnded(const Point2D& position) override;
    // The controller's look: released (true) or pressed (false).
    void activateButton(bool released);

    DataManager* getManager() const { return manager.get(); }
    // The stage file was found and read; false leaves an empty course that must not be played.
    bool getIsStageLoaded() const;
    const Point2D& getButtonCenter() const override { return buttonCenter; }
    float getButtonRadius() const { return buttonRadius; }
    bool getIsTouchActive() const { return isTouchActive; }
    bool getIsUpdating() const { return isUpdating; }
    // Seconds of display frames since the run started being stepped: the start time of the
    // next frame (touch scripts are timed on it).
    double getRunClock() const { return runClock_; }
    // A stage file to play instead of "STAGE_<n>.txt" of the resources (plovantis --file);
    // empty: the resources' file. Process-wide: every game layer made afterwards reads it.
    static void setStageFileOverride(std::string path);
    static const std::string& getStageFileOverride();

    // The run as its recorded file holds it (its touches so far; the outcome, distance and
    // time as now). nullopt for a replay, or when the stage file's hash is unknown.
    std::optional<RunRecord> getRunRecord() const;

    // The best run's track the ghost follows: empty when the ghost is off, for a watched run, a
    // run from an area border, or when no usable best run of this stage and mode is kept.
    const GhostTrack& getGhostTrack() const { return ghost_; }

    // A practice run (PracticeSession): its best distance is not saved; it is still recorded
    // (among the last runs; it starts at a border, so it is never a best).
    void setIsPractice(bool on);
    bool getIsPractice() const { return isPractice_; }

    // Writes one trace line per DataManager::update (null: none).
    void setTrace(RunTrace* trace) { trace_ = trace; }
    // The run ended (killed or at the goal).
    bool getIsRunOver() const { return outcome_ != RunSummary::Outcome::Timeout; }
    // The run so far, as plovantis-sim reports one.
    RunSummary getRunSummary() const;

    // DMDelegate
    void initBackGrounds(int backgroundType) override;
    void animatePlayer(int code) override;
    void movePlayer(int code) override;
    void setPlayerPosition(const Point2D& position) override;
    void setPlayerPositionX(float x) override;
    void setPlayerPositionY(float y) override;
    void killPlayer() override;
    void boundPlayer() override;
    void reachPlayerGoal() override;
    void updatePercentage(float percentage) override;
    void showSwitchText(int actionType) override;
    void showDamageEffect(const Point2D& position) override;
    void ringBestRecordSoundEffect() override;
    void showDarkLayer(const Point2D& position) override;
    void updateDarkLayer(float dt) override;
    void onReportStartEndingMovie() override;

    // PlayerDelegate
    void reportSwitchingMovieAnimationDone(int status) override;
    void reportEndingMovieAnimationDone(int status) override;

  protected:
    GameLayer() = default;
    virtual bool init(int mode, int stageId, GameLayerDelegate* delegate);
    // One display frame while stepping: the 1/90 s step rule, then the manager's update.
    void step(float dt);
    void onVisibleSizeChanged(const Size2D& visible) override;
    // Where an area's banner is shown.
    Point2D switchTextPosition() const;

    Size2D winSize;
    Point2D winCenter;
    bool isJapanese = false;
    GameLayerDelegate* delegate = nullptr;
    int mode = 0;
    int stageId = 0;
    std::unique_ptr<DataManager> manager;
    Point2D buttonCenter;
    float buttonRadius = 0.0f;
    bool isTouchActive = false;
    bool isUpdating = false;

  private:
    // The runner's sprite, or nullptr.
    class PlayerSprite* player() const;
    // Builds the ghost's track from the kept best run when the player turned the ghost on.
    void loadGhost();
    // Places the ghost where the best run was at `runTime` (hidden before its first update,
    // standing where it ended after its last).
    void placeGhost(double runTime);
    IntervalStep stepRule_{0.0};
    bool restartedFromArea_ = false;
    double runClock_ = 0.0;
    int updates_ = 0;
    RunTrace* trace_ = nullptr;
    RunRecorder recorder_;
    GhostTrack ghost_;
    double ghostClock_ = 0.0;  // the ghost's run time once this run has ended
    bool isReplay_ = false;    // a recorded run watched again: nothing recorded, no best saved
    bool isPractice_ = false;
    RunSummary::Outcome outcome_ = RunSummary::Outcome::Timeout;  // Timeout: still running
    float lastPercentage_ = 0.0f;
    std::optional<Point2D> damageView_;
    int startArea_ = 0;
    double stepSeconds_ = 0.0;
    double loadSeconds_ = 0.0;
};
