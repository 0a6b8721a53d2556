#pragma once

#include <memory>

#include "Classes/Common/MenuFocus.h"
#include "Classes/Common/SheetHold.h"
#include "Classes/Scenes/LoadingDelegate.h"
#include "Classes/Scenes/LockDelegate.h"
#include "Classes/Scenes/PracticeDelegate.h"
#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Scene.h"

class SelectLayer;
namespace pe {
class Menu;
class MenuItem;
}  // namespace pe

// The stage select of one mode (tag 1 in its scene): the background with the progress tower,
// the eight stage buttons by status, and the home button. An open stage starts its run (on a
// Japanese-language device through the loading overlay); a locked one opens the lock popup.
// It holds the select sheet from construction to destruction. The first press that leaves the
// screen (home, or an open stage) disables both menus, so nothing can start a second exit;
// the home button's animation and every scheduled call stop when the exit begins.
// Beside each open stage already played in this mode, a "PRACTICE" button opens the stage's
// overlay (PracticeLayer: its course, best, fall marks, and a practice run from any area border
// reached, which starts at once, with no loading screen).
// Keys: Return (or a controller's A) presses the stage to play next (the first open one not yet
// cleared, else the last one open) or the one the focus was moved to with Up and Down (each
// stage's practice button comes right after it); Esc (or B) presses home.
class SelectScene : public pe::Layer,
                    public LoadingDelegate,
                    public LockDelegate,
                    public PracticeDelegate {
  public:
    // Children, z-order = tag.
    enum Tag : int {
        kSelectLayerTag = 1,
        kStageMenuTag = 2,
        kHomeMenuTag = 3,
        kLoadingTag = 4,
        kLockTag = 5,
        kPracticeMenuTag = 6,
        kPracticeTag = 7,
    };
    // The practice buttons are tagged with their stage.
    static constexpr const char* kPracticeEnglish = "PRACTICE";
    static constexpr const char* kPracticeJapanese = "練習";
    static constexpr float kPracticeWidth = 64.0f;
    static constexpr float kPracticeHeight = 22.0f;
    enum ItemTag : int { kHomeItemTag = 1 };  // stage buttons are tagged with their stage
    static constexpr const char* kSheet = "select_gameimage.plist";
    static constexpr const char* kTexture = "select_gameimage.png";
    static constexpr float kFadeSeconds = 0.8f;
    static constexpr float kMenuCentreY = 0.55f;  // of the visible height

    // A scene holding a new select screen of `mode` tagged 1; nullptr when it cannot be built.
    static std::unique_ptr<pe::Scene> createScene(int mode);
    static std::unique_ptr<SelectScene> create(int mode);

    // LoadingDelegate: the game screen of (mode, selected stage) through a 0.8 s fade.
    void startGame() override;
    // LockDelegate: a video was watched for `stage`.
    void unlockTouched(int stage) override;
    // PracticeDelegate: a practice run of `stage` from border `area`, through the fade.
    void practiceChosen(int stage, int area) override;
    // Opens the practice overlay of `stage`.
    void practiceTouched(int stage);
    // A new select screen of the same kind and mode through a 0.8 s fade.
    virtual void reloadScene();

    void stageTouched(pe::MenuItem* sender);
    void homeTouched(pe::MenuItem* sender);
    void lockedStageTouched(int stage);

    int getMode() const { return mode; }
    int getSelectedStage() const { return selectedStage; }
    bool getIsLeaving() const { return isLeaving; }
    SelectLayer* getSelectLayer() const;
    pe::Menu* getStageMenu() const;
    pe::Menu* getHomeMenu() const;
    pe::Menu* getPracticeMenu() const;
    // Shown for a stage open in this mode and played in it before (a best distance, a practice
    // run or a fall mark kept).
    static bool hasPractice(int mode, int stage);

  protected:
    SelectScene();
    virtual bool init(int mode);
    // The scene of the game screen for (mode, stage) from area border `area` (0: the start);
    // the Extreme select makes its own.
    virtual std::unique_ptr<pe::Scene> createGameScene(int stage, int area);
    // A new select screen's scene of the same kind.
    virtual std::unique_ptr<pe::Scene> createSelectScene();
    // Replaces the running scene through the select's fade; false when next is nullptr.
    bool replaceWith(std::unique_ptr<pe::Scene> next);
    void setStages();
    void setParts();
    void setKeys();
    // Places the stage menu and the home button for the visible size (winSize), when built
    // and whenever the visible size changes.
    void layout();
    void onVisibleSizeChanged(const Size2D& visible) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // Disables both menus: the screen is on its way out.
    void beginLeaving();

    Size2D winSize;
    Point2D winCenter;
    int mode = 0;
    int selectedStage = 0;
    bool isLeaving = false;
    bool isGameRequested = false;
    MenuFocus focus_;

  private:
    // Last, so the sheet goes before the other members and before the base drops the children.
    SheetHold sheet_{kSheet, kTexture};
};
