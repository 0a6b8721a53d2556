#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Classes/Common/MenuFocus.h"
#include "Classes/Common/SheetHold.h"
#include "Classes/Scenes/RewardDelegate.h"
#include "Classes/Scenes/SplashDelegate.h"
#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Scene.h"

namespace pe {
class Menu;
}

// The screen after a run (tag 3 in its scene): retry and title after a failed run; share with
// a screenshot, the stage leaderboard and title after a clear, with the stage-clear picture and,
// when this clear completed all eight normal stages, the all-clear message. After a failed run
// it offers the continue reward or, 0.25 s after its entry, maybe a prompt (share, review or
// ranking). It holds the ending sheet from construction to destruction.
//
// Leaving: the first press of title, retry or the continue starts the one transition; later
// presses, the pending prompt and a pending screenshot's share are dropped, and everything
// still scheduled on the screen is cancelled once its exit begins.
//
// Under the title button, "watch" buttons play the last recorded run and this stage and mode's
// best run again, each shown only when that run is kept.
//
// Keys: Return (or a controller's A) presses retry (title after a clear) or the button the
// focus was moved to with Up and Down (the watch buttons last); Esc (or B) presses title.
class EndingScene : public pe::Layer, public SplashDelegate, public RewardDelegate {
  public:
    // Children (z-order = tag).
    enum Tag : int {
        kBackTag = 1,
        kClearTag = 2,
        kFrameTag = 3,
        kMenuTag = 4,
        kRewardTag = 5,
        kMessageTag = 6,
        kSplashTag = 7,
    };
    // Items of the button menu.
    enum ItemTag : int {
        kShareItemTag = 1,
        kRankingItemTag = 2,
        kTitleItemTag = 3,
        kRetryItemTag = 4,
        kWatchLastItemTag = 5,
        kWatchBestItemTag = 6,
    };
    static constexpr const char* kSheet = "ending_gameimage.plist";
    static constexpr const char* kTexture = "ending_gameimage.png";
    static constexpr const char* kScreenshotName = "bestshot.jpg";
    static constexpr float kSplashDelay = 0.25f;  // seconds after the entry's end
    static constexpr float kFadeSeconds = 0.3f;   // to the title, a retry or the continue

    // What the prompt decision chose: whether to prompt and with which SplashLayer type.
    struct SplashChoice {
        bool needSplash = false;
        int type = 0;
    };

    // A scene holding a new ending screen tagged 3; nullptr when it cannot be built.
    // mode: 0 normal, 1 Extreme; stage 1..8; percentage 0..100; endingStatus an EndingPrompt::Code.
    static std::unique_ptr<pe::Scene> createScene(int mode, int stage, int percentage, bool cleared,
                                                  int endingStatus);
    static std::unique_ptr<EndingScene> create(int mode, int stage, int percentage, bool cleared,
                                               int endingStatus);

    // The prompt decision for a run; draws from CommonFunction's random source when it needs a
    // number. A cleared run never gets a prompt.
    static SplashChoice chooseSplash(bool cleared, int endingStatus, int percentage);
    // The writable folder joined with the screenshot's name.
    static std::string screenshotPath();

    // SplashDelegate and RewardDelegate, and the buttons.
    virtual void retryTouched();
    void twitterTouched() override;
    void rankingTouched() override;
    void splashCloseTouched() override;
    void reviewTouched() override;
    void onRewardLayerClosed() override;
    void restartGameFromMiddle() override;
    void titleTouched();
    // Watches a recorded run again (a file of the data folder's runs): the game screen of its
    // stage plays it as a replay (ReplaySession). A run that cannot be read or was played on
    // another stage file is the player's notice, and the screen stays.
    void watchTouched(const std::string& runPath);

    // The prompt decision, 0.25 s after the entry of a failed run's screen. Showing the
    // review prompt stores "IsReviewDone": the prompt is asked once ever, and only then.
    void checkSetSplash();
    // Removes an open prompt (the app goes to the background).
    void closeSplashLayer();
    // Saves the running scene as the screenshot, then calls back with its full path (only on
    // success).
    void saveScreenshot(std::function<void(const std::string&)> callback);

    int getGameMode() const { return mode; }
    int getStageId() const { return stage; }
    int getPercentage() const { return percentage; }
    bool getIsCleared() const { return isCleared; }
    int getEndingStatus() const { return endingStatus; }
    bool getIsAllClearedNow() const { return isAllClearedNow; }
    bool getIsRewardShown() const { return isRewardShown; }
    bool getIsLeaving() const { return isLeaving_; }
    bool getIsCapturePending() const { return isCapturePending_; }

  protected:
    EndingScene();
    virtual bool init(int mode, int stage, int percentage, bool cleared, int endingStatus);
    // Places the children for the visible size (winSize), when built and whenever it changes.
    void layout();
    void onVisibleSizeChanged(const Size2D& visible) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    // The scene of the game screen that retry and the continue start; the Extreme ending
    // makes its own. area: the area border the run starts from (0: the start).
    virtual std::unique_ptr<pe::Scene> createGameScene(int gameMode, int stageId, bool retry,
                                                       int area) const;
    // Starts the fade to the next screen (once); false when it is not started.
    bool leaveFor(std::unique_ptr<pe::Scene> next);

    Size2D winSize;
    Point2D winCenter;
    bool isJapanese = false;
    int mode = 0;
    int stage = 1;
    int percentage = 0;
    bool isCleared = false;
    int endingStatus = 0;
    bool isAllClearedNow = false;
    bool isRewardShown = false;
    std::function<void(const std::string&)> screenshotCallback;

  private:
    void setButtons();
    void setKeys();
    void onScreenshotSaved(bool ok, const std::string& path);

    bool isLeaving_ = false;
    bool isCapturePending_ = false;
    MenuFocus focus_;
    // Alive while the screen is shown; a screenshot report after that is dropped.
    std::shared_ptr<bool> captureToken_ = std::make_shared<bool>(true);
    // Last, so the sheet goes before the other members and before the base drops the children.
    SheetHold sheet_{kSheet, kTexture};
};
