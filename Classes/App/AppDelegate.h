#pragma once

#include "Classes/App/AppLaunchOptions.h"
#include "Engine/Scene/Application.h"

// The game's application object. The platform calls applicationDidFinishLaunching once (the
// launch sequence: display, search paths, preloads, the launch count and the first unlocks,
// the interstitial clock, then the title or the chosen stage), applicationDidEnterBackground
// on focus loss or minimising and applicationWillEnterForeground on return. Going away pauses
// a running game or closes the ending's prompt; the music comes back on return only if it was
// really playing when the app went away. Main thread only.
class AppDelegate : public pe::Application {
  public:
    static constexpr float kDesignShort = 320.0f;
    static constexpr float kDesignLong = 480.0f;
    static constexpr double kFrameInterval = 1.0 / 120.0;

    explicit AppDelegate(AppLaunchOptions options = {});

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    const AppLaunchOptions& getOptions() const { return options; }
    // Music was playing when the app last went to the background (and is paused until return).
    bool getIsMusicToResume() const { return musicToResume; }

  private:
    void setUpDisplay();
    static void preloadSounds();
    static void countLaunch();

    AppLaunchOptions options;
    bool musicToResume = false;
};
