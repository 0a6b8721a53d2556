#include "Engine/Platform/SDL/SdlPlatform.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>
#include <vector>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/FrameClock.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/OutputPathCheck.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Platform/SDL/ImageFileWriter.h"
#include "Engine/Platform/SDL/SdlInput.h"
#include "Engine/Platform/SDL/SdlMixerAudio.h"
#include "Engine/Platform/SDL/SdlResourceReader.h"
#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include "Engine/Platform/SDL/SoftwareGlThreads.h"
#endif
#include "Engine/Scene/Application.h"
#include "Engine/Scene/AudioEngine.h"
#include "Engine/Scene/BitmapFont.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineTeardown.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TextureCache.h"

namespace pe {
namespace {

// Only the first, most preferred locale counts: a list of French then Japanese gives English. The
// list belongs to the caller and is freed here.
LanguageType systemLanguage() {
    LanguageType language = LanguageType::English;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language != nullptr && std::string(locales[0].language) == "ja") {
            language = LanguageType::Japanese;
        }
        SDL_free(locales);
    }
    return language;
}

ImageFormat formatOf(const std::string& file) {
    ImageFormat format = ImageFormat::Png;  // the option's parsing refused any other name
    ImageFileWriter::formatOf(file, format);
    return format;
}

// The first SIGINT or SIGTERM, noted by the handler and read by the frame loop.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void noteStopSignal(int signal) {
    stopSignal = signal;
}

}  // namespace

const char* SdlPlatform::signalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "a signal";
    }
}

void SdlPlatform::catchStopSignals() {
    // SDL's own handlers would turn the signal into a quiet SDL_QUIT, indistinguishable from
    // closing the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // a second signal ends the process at once
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
    catchingSignals_ = true;
}

void SdlPlatform::restoreStopSignals() {
    if (catchingSignals_) {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
        catchingSignals_ = false;
    }
}

SdlPlatform::SdlPlatform(LaunchOptions options) : options_(std::move(options)) {
    std::stable_sort(options_.screenshots.begin(), options_.screenshots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(options_.windowChanges.begin(), options_.windowChanges.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
}

SdlPlatform::~SdlPlatform() {
    recording_ = nullptr;  // the engine's audio, destroyed by the teardown
    tearDownEngine();
    if (&FileUtils::getInstance().getResourceReader() == &SdlResourceReader::instance()) {
        FileUtils::getInstance().setResourceReader(nullptr);  // no SDL after this
    }
    input_.reset();
    renderer_.reset();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    IMG_Quit();
    SDL_Quit();
    restoreStopSignals();
}

bool SdlPlatform::checkOutputs(const std::string& dataDir) {
    std::vector<OutputPathCheck::Named> outputs;
    for (const auto& [at, file] : options_.screenshots) {
        outputs.push_back({"--screenshot-at", file});
    }
    if (!options_.audioOut.empty()) {
        outputs.push_back({"--audio-out", options_.audioOut});
    }
    for (const auto& [option, file] : options_.programOutputs) {
        outputs.push_back({option, file});
    }
    std::vector<OutputPathCheck::Named> files;
    for (const auto& [what, file] : options_.programInputs) {
        files.push_back({what, file});
    }
    const std::string resources = options_.resourceRoot.empty()
                                      ? FileUtils::getInstance().getResourceRoot()
                                      : options_.resourceRoot;
    startError_ = OutputPathCheck::check(
        outputs, files, {{"the data folder", dataDir}, {"the resource folder", resources}});
    return startError_.empty();
}

bool SdlPlatform::start() {
    catchStopSignals();
    FileUtils& files = FileUtils::getInstance();
    // Resources through SDL_RWops (a phone's APK assets; plain files elsewhere). A reader
    // installed before (a test's) stays.
    if (dynamic_cast<const SdlResourceReader*>(&files.getResourceReader()) == nullptr) {
        files.setResourceReader(&SdlResourceReader::instance());
    }
    if (!options_.resourceRoot.empty()) {
        files.setResourceRoot(options_.resourceRoot);
    }
    std::string dataDir = options_.dataDir;
    if (dataDir.empty()) {
        if (const char* env = std::getenv("PLOVANTIS_DATA_DIR")) {
            if (*env == '\0') {
                // As --data-dir "": never the player's own folder by accident.
                startError_ = "PLOVANTIS_DATA_DIR needs a folder (it is set but empty)";
                return false;
            }
            dataDir = env;
        } else {
#if defined(__ANDROID__)
            // The app's own files folder: writable files stay on the file system, while the
            // resources are read from the APK.
            if (const char* internal = SDL_AndroidGetInternalStoragePath()) {
                dataDir = internal;
            }
#else
            if (char* pref = SDL_GetPrefPath("Plovantis", "Plovantis")) {
                dataDir = pref;
                SDL_free(pref);
            }
#endif
        }
    }
    if (!checkOutputs(dataDir)) {
        return false;
    }
    // The data folder first: a copy refused here has opened no output another copy writes.
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        files.setWritablePath(dataDir);
        if (!SettingsStore::getInstance().open(files.getWritablePath())) {
            // Another copy of the program holds the folder (the store has said so): writing
            // here would lose its progress (or ours).
            dataFolderInUse_ = true;
            return false;
        }
    }

    if (options_.headless && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    // A window's frames are paced, so a few rasteriser threads keep up; headless runs (the
    // benchmarks, the tests) keep Mesa's own count.
    if (!options_.headless) {
        SoftwareGlThreads::apply(std::thread::hardware_concurrency());
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        platformLogError("SdlPlatform: SDL could not start: %s", SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    int w = options_.windowWidth > 0 ? options_.windowWidth : (options_.headless ? 640 : 480);
    int h = options_.windowHeight > 0 ? options_.windowHeight : (options_.headless ? 960 : 720);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options_.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ =
        SDL_CreateWindow("Plovantis", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (window_ == nullptr) {
        platformLogError("SdlPlatform: no window: %s", SDL_GetError());
        return false;
    }
    renderer_ = SdlRenderer::create(window_, !options_.virtualClock);
    if (renderer_ && options_.headless) {
        renderer_->setFinishEachFrame(true);
    }
    if (!renderer_) {
        return false;
    }
    platformLog("SdlPlatform: rendering with %s", renderer_->getDriverName());
    input_ = std::make_unique<SdlInput>(window_);

    Director& d = Director::getInstance();
    d.setRenderer(renderer_.get());
    // A frame drawn as the one before is not presented again: every platform here keeps
    // showing the last picture presented (a window's front buffer, the phone's surface, the
    // browser's canvas), and the events that could lose it invalidate it (below).
    d.setRepeatsUnchanged(!options_.drawEveryFrame);
    d.setAfterDrawHook([this] { afterDraw(); });
    surfaceWidth_ = d.getFrameWidth();
    surfaceHeight_ = d.getFrameHeight();

    if (!options_.audioOut.empty()) {
        auto audio = SdlMixerAudio::createRecording(options_.audioOut);
        if (!audio) {
            return false;  // a recording was asked for: no silent run in its place
        }
        recording_ = audio.get();
        AudioEngine::install(std::move(audio));
    } else if (!options_.headless) {
        if (auto audio = SdlMixerAudio::create()) {
            AudioEngine::install(std::move(audio));
        }
    }
    return true;
}

int SdlPlatform::run(Application& app) {
    if (stopSignal != 0) {
        interruptSignal_ = stopSignal;  // before the launch: nothing ran, nothing to save
        return 128 + interruptSignal_;
    }
    app.setCurrentLanguage(options_.language ? *options_.language : systemLanguage());
    if (!app.applicationDidFinishLaunching()) {
        platformLogError("SdlPlatform: the application did not start");
        return 1;
    }
    lastCounter_ = SDL_GetPerformanceCounter();
    // The virtual clock's frames: the step, varied by the jitter when one is asked for.
    virtualFrames_ =
        FrameClock::withPeriod(options_.frameTime, options_.frameJitter, options_.frameSeed);
    readDisplayRate();
    deadline_ = lastCounter_;
#if defined(__EMSCRIPTEN__)
    runInBrowser(app);  // SdlPlatformWeb.cpp: the browser calls loopOnce per animation frame
#endif
    while (loopOnce(app)) {
    }
    const bool recorded = recording_ == nullptr || recording_->finishRecording();
    if (stopSignal != 0) {
        interruptSignal_ = stopSignal;
        return 128 + interruptSignal_;
    }
    return failedShot_ || !recorded ? 2 : 0;
}

double SdlPlatform::frameInterval() const {
    // The display's rate where it says one, never faster than the game asks for.
    return std::max(Director::getInstance().getAnimationInterval(), displayInterval_);
}

void SdlPlatform::readDisplayRate() {
    SDL_DisplayMode mode;
    const int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    displayInterval_ =
        SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0
            ? 1.0 / static_cast<double>(mode.refresh_rate)
            : 0.0;
}

Uint64 SdlPlatform::paceFrame(Uint64 deadline) {
    // Frames start one interval apart: sleep until the next start, never before it (vsync,
    // where the driver has it, has already held the present to the display's rate). A frame
    // that ran late starts the count again instead of hurrying to catch up.
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 interval = static_cast<Uint64>(frameInterval() * freq);
    const Uint64 now = SDL_GetPerformanceCounter();
    Uint64 next = deadline + interval;
    if (next <= now) {
        return now;
    }
    const double ms = std::ceil(static_cast<double>(next - now) * 1000.0 / freq);
    SDL_Delay(static_cast<Uint32>(ms));
    return next;
}

void SdlPlatform::wakeFromAnyThread() {
    // An event ends SDL_WaitEventTimeout; nothing handles a user event, so it only wakes.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

bool SdlPlatform::waitWhileStill(Uint64& last) {
    Director& d = Director::getInstance();
    if (!d.isStill()) {
        return true;
    }
    // Stopped (in the background), paused or showing a still picture: nothing changes until
    // an event arrives or the next timed call falls due, so wait for that instead of drawing.
    const double due =
        d.isAnimating() ? d.getSecondsUntilWork() : std::numeric_limits<double>::infinity();
    const double wait = std::min(due, kMaxStillWait);
    const int ms = static_cast<int>(std::ceil(wait * 1000.0));
    const bool event = SDL_WaitEventTimeout(nullptr, ms) != 0;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double still =
        static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = now;
    if (d.isAnimating()) {
        clock_ += still;
        d.advanceStill(static_cast<float>(still));
    }
    // Woken only to look again (nothing was due and no event came): the picture stands.
    return event || still + 1e-4 >= due;
}

bool SdlPlatform::loopOnce(Application& app) {
    Director& d = Director::getInstance();
    if (quit_ || d.isQuitRequested() || stopSignal != 0) {
        return false;
    }
#if !defined(__EMSCRIPTEN__)  // the browser's animation frames stop by themselves when hidden
    if (!options_.virtualClock && waitsWhenStill_ && !waitWhileStill(lastCounter_)) {
        return true;  // woke with nothing to show
    }
#endif
    applyWindowChanges();
    pumpEvents(&app);
    if (quit_ || stopSignal != 0) {
        return false;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double measured = static_cast<double>(now - lastCounter_) / freq;
    lastCounter_ = now;
    if (options_.virtualClock) {
        measured = virtualFrames_.next();
    }
    if (beforeFrame_) {
        beforeFrame_(clock_);
        if (d.isQuitRequested()) {
            return false;
        }
    }
    frame(static_cast<float>(measured));
    if (options_.quitAfter >= 0.0 && clock_ + 1e-9 >= options_.quitAfter) {
        return false;
    }
#if !defined(__EMSCRIPTEN__)  // the browser paces the frames itself
    if (options_.virtualClock) {
        if (inBackground_) {
            // Hidden: keep to the requested frame interval.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            const double wait = d.getAnimationInterval() - spent;
            if (wait > 0.001) {
                SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
        }
    } else {
        deadline_ = paceFrame(deadline_);
    }
#endif
    return true;
}

void SdlPlatform::frame(float seconds) {
    Director& d = Director::getInstance();
    if (d.isAnimating()) {
        clock_ += d.clampFrameTime(seconds);
    }
    if (!options_.headless && nextShot_ < options_.screenshots.size() &&
        clock_ + 1e-6 >= options_.screenshots[nextShot_].first) {
        // A window's back buffer is undefined after a present: a picture read back is drawn.
        // Off screen the surface keeps what was drawn last, which is the picture shown, so a
        // screenshot of a repeated frame is what the player sees.
        d.invalidatePicture();
    }
    d.mainLoop(seconds);
    if (recording_ != nullptr) {
        recording_->advanceTo(clock_);  // what this frame started sounds from its start time
    }
}

void SdlPlatform::afterDraw() {
    while (nextShot_ < options_.screenshots.size() &&
           clock_ + 1e-6 >= options_.screenshots[nextShot_].first) {
        const std::string& file = options_.screenshots[nextShot_].second;
        Director& d = Director::getInstance();
        if (options_.headless &&
            (d.getFrameWidth() != surfaceWidth_ || d.getFrameHeight() != surfaceHeight_)) {
            // The offscreen driver keeps the surface the window was made with: after a resize
            // the frame is drawn again at its new size into a picture of its own, right after
            // this one, as the screen shows it (bars included).
            d.captureScene(file, formatOf(file), [this](bool ok, const std::string& path) {
                if (ok) {
                    platformLog("SdlPlatform: saved %s at %.3f s", path.c_str(), clock_);
                } else {
                    failedShot_ = true;
                }
            });
        } else if (renderer_->saveTarget(nullptr, file, formatOf(file))) {
            platformLog("SdlPlatform: saved %s at %.3f s%s", file.c_str(), clock_,
                        d.wasFrameRepeated() ? " (a repeated frame)" : "");
        } else {
            failedShot_ = true;
        }
        ++nextShot_;
    }
}

void SdlPlatform::applyWindowChanges() {
    // Their size-change events arrive with this frame's events, as a player's would.
    while (nextChange_ < options_.windowChanges.size() &&
           clock_ + 1e-6 >= options_.windowChanges[nextChange_].at) {
        const WindowChange& change = options_.windowChanges[nextChange_++];
        if (change.fullscreen) {
            toggleFullscreen();
            continue;
        }
        if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            SDL_SetWindowFullscreen(window_, 0);
        }
        SDL_SetWindowSize(window_, change.width, change.height);
    }
}

void SdlPlatform::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Minimising can bring both a minimise and a focus event. The flag lets only the first through, so
// the application hears of each change once.
void SdlPlatform::goBackground(Application* app) {
    if (inBackground_) {
        return;
    }
    inBackground_ = true;
    if (input_) {
        input_->cancelAll();  // before the screens hear of it: no touch stays held
    }
    if (app != nullptr) {
        app->applicationDidEnterBackground();
    }
}

void SdlPlatform::goForeground(Application* app) {
    if (!inBackground_) {
        return;
    }
    inBackground_ = false;
    if (app != nullptr) {
        app->applicationWillEnterForeground();
    }
}

void SdlPlatform::pumpEvents(Application* app) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                goBackground(app);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                goForeground(app);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                Director::getInstance().invalidatePicture();
                input_->handle(e);
                break;
            case SDL_WINDOWEVENT:
                // Whatever happened to the window, the next frame is drawn whole: an expose
                // or a restore may have lost the picture on the screen.
                Director::getInstance().invalidatePicture();
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        goBackground(app);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        goForeground(app);
                        break;
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        readDisplayRate();
                        break;
#if defined(__EMSCRIPTEN__)
                    // A page hidden (another tab, the phone's home screen) or shown again.
                    case SDL_WINDOWEVENT_HIDDEN:
                        goBackground(app);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        goForeground(app);
                        break;
#endif
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int w = 0;
                        int h = 0;
                        SDL_GetRendererOutputSize(renderer_->getSdlRenderer(), &w, &h);
                        Director::getInstance().setFrameSize(w, h);
                        break;
                    }
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 ||
                    (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
                    if (e.key.repeat == 0) {
                        toggleFullscreen();
                    }
                    break;
                }
                input_->handle(e);
                break;
            default:
                input_->handle(e);
                break;
        }
    }
}

}  // namespace pe
