#include "Engine/Platform/SDL/SdlPlatform.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/FrameClock.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Platform/SDL/SdlInput.h"
#include "Engine/Platform/SDL/SdlMixerAudio.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/AudioEngine.h"
#include "Engine/Scene/BitmapFont.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineTeardown.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TextureCache.h"

namespace pe {
namespace {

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
    const auto dot = file.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : file.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "jpg" || ext == "jpeg" ? ImageFormat::Jpeg : ImageFormat::Png;
}

}  // namespace

SdlPlatform::SdlPlatform(LaunchOptions options) : options_(std::move(options)) {
    std::stable_sort(options_.screenshots.begin(), options_.screenshots.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

SdlPlatform::~SdlPlatform() {
    recording_ = nullptr;  // the engine's audio, destroyed by the teardown
    tearDownEngine();
    input_.reset();
    renderer_.reset();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    IMG_Quit();
    SDL_Quit();
}

bool SdlPlatform::start() {
    if (options_.headless && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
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
    d.setAfterDrawHook([this] { afterDraw(); });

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

    FileUtils& files = FileUtils::getInstance();
    if (!options_.resourceRoot.empty()) {
        files.setResourceRoot(options_.resourceRoot);
    }
    std::string dataDir = options_.dataDir;
    if (dataDir.empty()) {
        if (const char* env = std::getenv("PLOVANTIS_DATA_DIR")) {
            dataDir = env;
        } else if (char* pref = SDL_GetPrefPath("Plovantis", "Plovantis")) {
            dataDir = pref;
            SDL_free(pref);
        }
    }
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        files.setWritablePath(dataDir);
        if (!SettingsStore::getInstance().open(files.getWritablePath())) {
            // Another copy of the program holds the folder: writing here would lose its
            // progress (or ours).
            dataFolderInUse_ = true;
            platformLogError("SdlPlatform: %s",
                             SettingsStore::getInstance().getLastError().c_str());
            return false;
        }
    }
    return true;
}

int SdlPlatform::run(Application& app) {
    app.setCurrentLanguage(options_.language ? *options_.language : systemLanguage());
    if (!app.applicationDidFinishLaunching()) {
        platformLogError("SdlPlatform: the application did not start");
        return 1;
    }
    lastCounter_ = SDL_GetPerformanceCounter();
    // The virtual clock's frames: the step, varied by the jitter when one is asked for.
    virtualFrames_ =
        FrameClock::withPeriod(options_.frameTime, options_.frameJitter, options_.frameSeed);
#if defined(__EMSCRIPTEN__)
    runInBrowser(app);  // SdlPlatformWeb.cpp: the browser calls loopOnce per animation frame
#endif
    while (loopOnce(app)) {
    }
    const bool recorded = recording_ == nullptr || recording_->finishRecording();
    return failedShot_ || !recorded ? 2 : 0;
}

bool SdlPlatform::loopOnce(Application& app) {
    Director& d = Director::getInstance();
    if (quit_ || d.isQuitRequested()) {
        return false;
    }
    pumpEvents(&app);
    if (quit_) {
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
    if (!options_.virtualClock || inBackground_) {
        // Without vsync (or while hidden) keep to the requested frame interval.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        const double wait = d.getAnimationInterval() - spent;
        if (wait > 0.001 && (inBackground_ || !options_.virtualClock)) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
#endif
    return true;
}

void SdlPlatform::frame(float seconds) {
    Director& d = Director::getInstance();
    if (d.isAnimating()) {
        clock_ += d.clampFrameTime(seconds);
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
        if (renderer_->saveTarget(nullptr, file, formatOf(file))) {
            platformLog("SdlPlatform: saved %s at %.3f s", file.c_str(), clock_);
        } else {
            failedShot_ = true;
        }
        ++nextShot_;
    }
}

void SdlPlatform::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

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
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        goBackground(app);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        goForeground(app);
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
