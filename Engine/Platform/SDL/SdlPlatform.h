#pragma once

#include <SDL.h>

#include <signal.h>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Engine/Base/FrameClock.h"
#include "Engine/Platform/SDL/LaunchOptions.h"
#include "Engine/Platform/SDL/SdlRenderer.h"

namespace pe {

class Application;

// Runs an application on SDL: window (or off-screen surface when headless), GL renderer,
// audio, input, the frame loop with a real or virtual clock, background and foreground,
// pictures at given times and quitting. SIGINT and SIGTERM end the frame loop between two
// frames (a second one ends the process at once); run() then returns 128 + the signal's
// number. One per process.
class SdlPlatform {
  public:
    explicit SdlPlatform(LaunchOptions options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Checks the outputs (OutputPathCheck), takes the data folder (its lock) before any output
    // is opened, sets SDL up and installs renderer and audio in the engine. False on failure:
    // getStartError() says why when the program should print it; SDL's failures and a data
    // folder held by another process (isDataFolderInUse) are logged once where they happen.
    bool start();
    bool isDataFolderInUse() const { return dataFolderInUse_; }
    const std::string& getStartError() const { return startError_; }
    // Calls the application's launch and runs frames until quit; returns the exit code: 0, 2
    // when a picture or the recording failed, 128 + n when signal n interrupted the run.
    int run(Application& app);
    // The signal that ended run() early (SIGINT, SIGTERM), else 0.
    int getInterruptSignal() const { return interruptSignal_; }
    static const char* signalName(int signal);
    // Wakes run's loop from a wait on a still screen so that the next frame runs (work handed
    // over by another thread, such as a Java callback, is done at its start). Any thread.
    static void wakeFromAnyThread();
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
    // On the real clock, a still screen (Director::isStill) is not drawn again: the loop waits
    // for an event or the next timed call instead. On by default; off for input that is not
    // an event (a touch script read each frame). The virtual clock always steps every frame.
    void setWaitsWhenStill(bool on) { waitsWhenStill_ = on; }
    // The longest single wait of a still screen, seconds.
    static constexpr double kMaxStillWait = 1.0;

  private:
#if defined(__EMSCRIPTEN__)
    // Hands the loop to the browser (one loopOnce per animation frame); does not return.
    void runInBrowser(Application& app);
#endif
    void pumpEvents(Application* app);
    void afterDraw();
    void goBackground(Application* app);
    void goForeground(Application* app);
    bool checkOutputs(const std::string& dataDir);
    void catchStopSignals();
    void restoreStopSignals();
    // While the screen is still, waits for an event or the next timed call and hands the
    // time waited to the director; false when it woke with nothing to show.
    bool waitWhileStill(Uint64& last);
    // Sleeps until one frame interval after `deadline`; returns the new frame's start.
    Uint64 paceFrame(Uint64 deadline);
    // The frame interval kept on the real clock, seconds.
    double frameInterval() const;
    void readDisplayRate();
    // The --resize-at changes that are due by the clock.
    void applyWindowChanges();

    LaunchOptions options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<class SdlInput> input_;
    class SdlMixerAudio* recording_ = nullptr;  // with --audio-out; owned by the AudioEngine
    double clock_ = 0.0;
    Uint64 lastCounter_ = 0;  // SDL_GetPerformanceCounter at the last frame's start
    Uint64 deadline_ = 0;     // SDL_GetPerformanceCounter: when the pacing let this frame start
    FrameClock virtualFrames_ = FrameClock::withPeriod(1.0 / 60.0);
    std::size_t nextShot_ = 0;
    std::size_t nextChange_ = 0;
    bool quit_ = false;
    bool inBackground_ = false;
    bool failedShot_ = false;
    bool dataFolderInUse_ = false;
    std::string startError_;
    int interruptSignal_ = 0;
    bool catchingSignals_ = false;
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
    bool waitsWhenStill_ = true;
    double displayInterval_ = 0.0;  // seconds per display refresh; 0: the display says none
    int surfaceWidth_ = 0;          // the drawable's pixels when the window was made
    int surfaceHeight_ = 0;
    std::function<void(double)> beforeFrame_;
};

}  // namespace pe
