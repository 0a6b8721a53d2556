#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <utility>

#include "Engine/Base/FrameClock.h"
#include "Engine/Platform/SDL/LaunchOptions.h"
#include "Engine/Platform/SDL/SdlRenderer.h"

namespace pe {

class Application;

// Runs an application on SDL: window (or off-screen surface when headless), GL renderer,
// audio, input, the frame loop with a real or virtual clock, background and foreground,
// pictures at given times and quitting. One per process.
class SdlPlatform {
  public:
    explicit SdlPlatform(LaunchOptions options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Sets SDL up and installs renderer and audio in the engine; false (logged) on failure,
    // also when another process holds the data folder (isDataFolderInUse).
    bool start();
    bool isDataFolderInUse() const { return dataFolderInUse_; }
    // Calls the application's launch and runs frames until quit; returns the exit code.
    int run(Application& app);
    // One turn of run's loop: events, the before-frame hook, a frame, the pacing wait. False
    // once the loop is over (quit, --quit-after).
    bool loopOnce(Application& app);
    // One frame with the given measured time (used by run; tests may call it).
    void frame(float seconds);

    SdlRenderer* getRenderer() const { return renderer_.get(); }
    SDL_Window* getWindow() const { return window_; }
    const LaunchOptions& getOptions() const { return options_; }
    // Seconds of clock given to the director so far.
    double getClock() const { return clock_; }
    void toggleFullscreen();
    // Called before each frame, after the window's events were dispatched, with the clock
    // (seconds given to the director so far): scripted input goes in here, on the path real
    // events take.
    void setBeforeFrame(std::function<void(double clock)> hook) { beforeFrame_ = std::move(hook); }

  private:
#if defined(__EMSCRIPTEN__)
    // Hands the loop to the browser (one loopOnce per animation frame); does not return.
    void runInBrowser(Application& app);
#endif
    void pumpEvents(Application* app);
    void afterDraw();
    void goBackground(Application* app);
    void goForeground(Application* app);

    LaunchOptions options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<class SdlInput> input_;
    class SdlMixerAudio* recording_ = nullptr;  // with --audio-out; owned by the AudioEngine
    double clock_ = 0.0;
    Uint64 lastCounter_ = 0;  // SDL_GetPerformanceCounter at the last frame's start
    FrameClock virtualFrames_ = FrameClock::withPeriod(1.0 / 60.0);
    std::size_t nextShot_ = 0;
    bool quit_ = false;
    bool inBackground_ = false;
    bool failedShot_ = false;
    bool dataFolderInUse_ = false;
    std::function<void(double)> beforeFrame_;
};

}  // namespace pe
