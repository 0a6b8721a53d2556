#include "Classes/Native/WebNativeBackend.h"

#include <emscripten.h>

#include "Engine/Base/Log.h"

namespace NativeExt {

namespace {

// clang-format off: the bodies are JavaScript.
// Opens an address in a new browser tab (the page's own tab keeps the game).
EM_JS(void, webOpenAddress, (const char* address),
      { window.open(UTF8ToString(address), "_blank", "noopener"); });

// One vibration of `ms` milliseconds, where the browser can vibrate.
EM_JS(void, webVibrate, (int ms), {
    if (navigator.vibrate) {
        navigator.vibrate(ms);
    }
});

// Shares `text` (and the PNG at `path` in the program's files, when given and the browser can
// share files) through the Web Share API; 0 when the browser has none (nothing happened).
EM_JS(int, webShare, (const char* text, const char* path), {
    if (!navigator.share) {
        return 0;
    }
    var data = {text : UTF8ToString(text)};
    var file = path ? UTF8ToString(path) : "";
    if (file && typeof File != "undefined" && navigator.canShare) {
        try {
            var bytes = FS.readFile(file);
            var picture = new File([bytes], "plovantis.png", {type : "image/png"});
            if (navigator.canShare({files : [picture]})) {
                data.files = [picture];
            }
        } catch (e) {
            console.log("WebNativeBackend: the picture " + file + " cannot be shared: " + e);
        }
    }
    navigator.share(data).catch(function(e) { console.log("WebNativeBackend: share: " + e); });
    return 1;
});
// clang-format on

constexpr int kVibrationMs = 100;  // the phone's own short vibration

}  // namespace

WebNativeBackend::WebNativeBackend() {
    setCommandRunner([](const ProcessLauncher::Arguments& argv) {
        if (argv.empty()) {
            return false;
        }
        webOpenAddress(argv.back().c_str());  // the browser command's last argument: the address
        return true;
    });
}

void WebNativeBackend::vibrate() {
    platformLog("NativeInterface::vibrate()");
    webVibrate(kVibrationMs);
}

void WebNativeBackend::launchTwitter(const std::string& text) {
    if (webShare(text.c_str(), nullptr) != 0) {
        platformLog("NativeInterface::launchTwitter(%s) through the Web Share API", text.c_str());
        return;
    }
    DesktopNativeBackend::launchTwitter(text);
}

void WebNativeBackend::launchTwitterWithImage(const std::string& text, const std::string& path) {
    if (webShare(text.c_str(), path.c_str()) != 0) {
        platformLog("NativeInterface::launchTwitterWithImage(%s, %s) through the Web Share API",
                    text.c_str(), path.c_str());
        return;
    }
    DesktopNativeBackend::launchTwitterWithImage(text, path);
}

}  // namespace NativeExt
