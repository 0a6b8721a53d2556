#pragma once

#include <memory>

#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameLayerDelegate.h"
#include "Classes/Game/Layers/Hud/InputLayerDelegate.h"
#include "Classes/Game/Layers/Overlays/HelpDelegate.h"
#include "Classes/Game/Layers/Overlays/PauseDelegate.h"
#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Scene.h"

class InputLayer;
namespace pe {
class Menu;
}

// The screen of one run (tag 2 in its scene): the game layer with the input layer, the pause
// button, the progress bar and the help overlay; it waits for the help overlay, pauses and
// resumes the run, and when the run ends books it (trials, unlocks, clears, score) and records
// it (RunArchive), shows the end-of-run overlay after 0.25 s and the ending screen 1 s later.
// Under the progress bar a strip marks where this stage and mode's runs ended (FallMap). A
// replay (ReplaySession) shows "REPLAY" under the progress bar and books and records nothing; a
// practice run (PracticeSession) shows "PRACTICE" there, books nothing, keeps the highest border
// it reached (PracticeBorders) and is recorded among the last runs only.
class GameScene : public pe::Layer,
                  public GameLayerDelegate,
                  public InputLayerDelegate,
                  public PauseDelegate,
                  public HelpDelegate {
  public:
    // Children, z-order = tag.
    enum Tag : int {
        kGameLayerTag = 1,
        kInputLayerTag = 2,
        kPauseMenuTag = 3,
        kProgressTag = 4,
        kEndingLayerTag = 5,
        kHelpLayerTag = 6,
        kPauseLayerTag = 7,
        kReplayLabelTag = 8,
        kFallStripTag = 9,
        kPracticeLabelTag = 10,
    };
    static constexpr const char* kPracticeEnglish = "PRACTICE";
    static constexpr const char* kPracticeJapanese = "練習";

    // A scene holding a new game screen tagged 2; nullptr when it cannot be built.
    static std::unique_ptr<pe::Scene> createScene(int mode, int stageId, bool isRetry, int area);
    static std::unique_ptr<GameScene> create(int mode, int stageId, bool isRetry, int area);

    virtual int getGameMode() const { return gameMode; }
    virtual void setGameMode(int mode) { gameMode = mode; }
    virtual int getStageId() const { return stageId; }
    virtual void setStageId(int stage) { stageId = stage; }
    // HelpDelegate: the run starts.
    void startGame() override;
    // GameLayerDelegate
    void endGame(bool cleared) override;
    void updatePercentage(float percentage) override;
    // PauseDelegate: continue, or leave for the title.
    void restartTouched() override;
    void titleTouched() override;
    virtual void displayEndingScene();
    virtual void setLayers();
    virtual void setSprites();
    // Places the game layer and the HUD for the visible size (winSize): the one rule of
    // where they go, when built and whenever the visible size changes (the overlays lay
    // themselves out).
    virtual void layout();
    // InputLayerDelegate
    GameLayer* getGameLayer() override;
    virtual bool getIsGameStart() const { return isGameStart; }
    virtual void setIsGameStart(bool on) { isGameStart = on; }
    virtual bool getIsGameOver() const { return isGameOver; }
    virtual void setIsGameOver(bool on) { isGameOver = on; }
    virtual void reportScore(bool cleared);

    void pauseTouched();
    // Also called when the app goes to the background during a started, unfinished run.
    void pauseGame();
    void displayEndingLayer();
    // The progress bar's percentage truncated (0 without the bar).
    int getPercentage();
    // For the ending screen: 1 a best or at least 80 %, 3 the review prompt is due (from the
    // fifth trial until the ending screen has shown it), 2 at least three trials and at most
    // 14 %, else 0. Stores nothing.
    int checkEndingStatus(int percentage);
    void reportAchievement();
    void setTouchEnables(bool on) { (void)on; }
    InputLayer* getInputLayer();
    pe::Menu* getPauseMenu();
    bool getIsCleared() const { return isCleared; }
    // The stage of this screen could be loaded (a run can start).
    bool getIsStageLoaded();
    bool getIsRetry() const { return isRetry; }
    // A recorded run watched again (ReplaySession): labelled, and nothing is booked.
    bool getIsReplay() const { return isReplay_; }
    // A practice run from an area border (PracticeSession): labelled, nothing booked.
    bool getIsPractice() const { return isPractice_; }

    // Saved-progress helpers.
    static bool unlockNextStage(int mode, int stage);
    static int getStageTrials(int stage);
    static void addStageTrials(int stage);
    static bool getInitialPlay(int stage);
    static void setInitialPlayDone(int stage);
    static bool checkIsBestScore(int stage, int percentage);
    static bool getIsReviewDone();
    static void setIsReviewDone();

  protected:
    GameScene() = default;
    virtual bool init(int mode, int stage, bool retry, int area);
    // A scene holding `screen` under the game's scene tag; nullptr without a screen.
    static std::unique_ptr<pe::Scene> sceneOf(std::unique_ptr<GameScene> screen);
    // The game layer of this screen's mode (the Extreme screen runs 1.5 times as fast).
    virtual std::unique_ptr<GameLayer> createGameLayer();
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    // A stage that did not load: the player's notice, no run, nothing saved, and back to the
    // stage select once the notice has been read.
    void refuseRun();
    void onVisibleSizeChanged(const Size2D& visible) override;

    Size2D winSize;
    Point2D winCenter;
    int gameMode = 0;
    int stageId = 1;
    bool isRetry = false;
    bool isHelpShown = true;
    bool isCleared = false;
    bool isGameStart = false;
    bool isGameOver = false;
    // Music was playing when the pause overlay opened (continue resumes it only then).
    bool musicWasPlaying_ = false;
    // The run's percentage reported before the progress meter was made (a continue places the
    // runner at its border while the game layer is built): the meter starts from it.
    float earlyPercentage_ = 0.0f;
    bool isReplay_ = false;
    bool isPractice_ = false;

  private:
    // A practice run got as far as it did: the highest border it reached is kept.
    void notePracticeReach();
    // Writes the run that just ended into the data folder's runs.
    void recordRun();
};
