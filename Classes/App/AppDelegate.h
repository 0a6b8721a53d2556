#pragma once

#include <cstdint>
#include <optional>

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
    // The resource search paths, in order (folders under the resource root).
    static constexpr const char* kSearchPaths[] = {"data", "fonts", "images", "sounds"};

    // With a seed every random source of the game (scenery, the loading screen, the ending's
    // prompts) draws from a generator seeded with it from the launch on, so the same touches
    // give the same game; without one they draw from the system's randomness.
    explicit AppDelegate(AppLaunchOptions options = {},
                         std::optional<std::uint64_t> seed = std::nullopt);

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
    void seedRandomSource();

    AppLaunchOptions options;
    std::optional<std::uint64_t> seed;
    bool musicToResume = false;
};
