// SdlPlatform's frame loop in a web page (WebAssembly). A page must give control back to the
// browser after every frame: the loop becomes one loopOnce per animation frame
// (requestAnimationFrame paces it, as vsync does on a phone), and the clock is measured (or
// virtual with --display-hz) exactly as in the desktop loop.
#include <emscripten.h>

#include "Engine/Base/Log.h"
#include "Engine/Platform/SDL/SdlPlatform.h"
#include "Engine/Scene/Application.h"

namespace pe {

namespace {

SdlPlatform* loopPlatform = nullptr;
Application* loopApplication = nullptr;

// Tells the page the game has stopped (it shows that instead of a frozen picture).
EM_JS(void, webGameStopped, (), {
    if (Module["onGameStopped"]) {
        Module["onGameStopped"]();
    }
});

void browserFrame() {
    if (!loopPlatform->loopOnce(*loopApplication)) {
        emscripten_cancel_main_loop();
        platformLog("SdlPlatform: the game has stopped");
        webGameStopped();
    }
}

}  // namespace

void SdlPlatform::runInBrowser(Application& app) {
    loopPlatform = this;
    loopApplication = &app;
    // 0 frames per second: paced by animation frames. Simulating the infinite loop leaves
    // main here for good, its objects (this platform, the application) staying alive.
    emscripten_set_main_loop(browserFrame, 0, 1);
}

}  // namespace pe

// The page's clock of the game (seconds given to the director so far): what the browser test
// times its touches by.
extern "C" EMSCRIPTEN_KEEPALIVE double plovantis_web_clock() {
    return pe::loopPlatform != nullptr ? pe::loopPlatform->getClock() : -1.0;
}

// Runs `frames` turns of the loop at once, for a test that has paused the browser's loop
// (Module.pauseMainLoop) to place its touches on exact frames of the virtual clock; returns the
// clock after them.
extern "C" EMSCRIPTEN_KEEPALIVE double plovantis_web_step(int frames) {
    for (int i = 0; i < frames && pe::loopPlatform != nullptr; ++i) {
        if (!pe::loopPlatform->loopOnce(*pe::loopApplication)) {
            break;
        }
    }
    return plovantis_web_clock();
}
