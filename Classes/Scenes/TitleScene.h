#pragma once

#include <memory>
#include <string>

#include "Classes/Common/MenuFocus.h"
#include "Classes/Common/SheetHold.h"
#include "Engine/Base/Point2D.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Scene.h"

namespace pe {
class Menu;
}

// The first screen and the hub every screen returns to (tag 0 in its scene): start, Extreme
// (once every normal stage is cleared), the sound switch, sharing and the leaderboards. It
// holds the title sheet from construction to destruction. A title that is not the one shown
// at launch asks for an interstitial 0.45 s after its entry; the first press that leaves the
// screen disables its menus, and everything still scheduled is cancelled when its exit begins.
// Keys: Return (or a controller's A) presses start, or the button the focus was moved to with
// Up and Down (start, Extreme, the ghost switch).
// The ghost switch (top right) turns the ghost of the best run on and off; it is saved at once.
class TitleScene : public pe::Layer {
  public:
    // Children, z-order = tag.
    enum Tag : int {
        kBackTag = 1,
        kCloudTag = 2,
        kGroundTag = 3,
        kCharTag = 4,
        kTitleTag = 5,
        kTitleJaTag = 6,
        kMainMenuTag = 7,
        kSystemMenuTag = 8,
        kOptionMenuTag = 16,
    };
    enum ItemTag : int {
        kStartItemTag = 9,
        kHardItemTag = 10,
        kSoundItemTag = 12,
        kShareItemTag = 13,
        kRankingItemTag = 15,
        kGhostItemTag = 17,
    };
    static constexpr const char* kSheet = "title_gameimage.plist";
    static constexpr const char* kTexture = "title_gameimage.png";
    static constexpr float kAdDelay = 0.45f;     // entry's end to the interstitial decision
    static constexpr float kFadeSeconds = 0.8f;  // to the stage select
    static constexpr float kMenuPadding = 10.0f;
    static constexpr float kOptionWidth = 96.0f;  // the ghost switch's plate
    static constexpr float kOptionHeight = 24.0f;
    // The ghost switch's text in each state (index 0 off, 1 on).
    static const char* ghostText(bool on, bool japanese);

    // A scene holding a new title screen tagged 0 (startingUp false / as given).
    static std::unique_ptr<pe::Scene> scene();
    static std::unique_ptr<pe::Scene> sceneWithStartingUp(bool startingUp);
    // The same as scene(), under the factory name the other screens use.
    static std::unique_ptr<pe::Scene> createScene() { return scene(); }
    static std::unique_ptr<TitleScene> create();
    static std::unique_ptr<TitleScene> createWithStartingUp(bool startingUp);

    // The game's own share text in the device language (ShareText::titleText).
    static std::string shareText(bool japanese);

    void setBG();
    void setTitle();
    void setMainMenu();
    void setSystemMenus();
    // The ghost switch, and the key focus over the main menu and it.
    void setOptionMenu();
    void setKeys();
    // Places every child for the visible size (winSize): the one rule of where things go,
    // used when the screen is built and whenever the visible size changes.
    void layout();

    void startTouched();
    void hardTouched();
    void soundTouched();
    void twitterTouched();
    void rankingTouched();
    void ghostTouched();
    // Opens the stage select of mode 0 or 1 through a 0.8 s fade (once per screen).
    void startGame(int mode);

    bool getIsStartingUp() const { return isStartingUp; }
    bool getIsJapanese() const { return isJapanese; }
    bool getIsLeaving() const { return isLeaving; }

  protected:
    TitleScene();
    bool initWithStartingUp(bool startingUp);
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onVisibleSizeChanged(const Size2D& visible) override;

  private:
    void showTitleAd();
    void beginLeaving();

    Size2D winSize;
    Point2D winCenter;
    bool isStartingUp = false;
    bool isJapanese = false;
    bool isLeaving = false;
    MenuFocus focus_;
    // Last, so the sheet goes before the other members and before the base drops the children.
    SheetHold sheet_{kSheet, kTexture};
};
