#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Scene/LanguageType.h"

namespace pe {

// The command line of any program on the engine:
//   --headless                 off-screen (offscreen video driver, GL renderer), silent,
//                              virtual clock
//   --virtual-clock            fixed frame times also with a window
//   --frame-time SECONDS       the virtual clock's step (default 1/60)
//   --screenshot-at SECONDS:FILE   save the frame shown at that time (repeatable; PNG, or
//                              JPEG for .jpg/.jpeg)
//   --quit-after SECONDS       quit when the clock passes that time
//   --lang ja|en               force the device language
//   --data-dir DIR             the per-user writable folder
//   --resources DIR            the resource root (search paths live under it)
//   --window WxH               window size in pixels (default 480x720; headless 640x960)
// Unknown arguments are kept for the program in `rest`.
struct LaunchOptions {
    bool headless = false;
    bool virtualClock = false;
    double frameTime = 1.0 / 60.0;
    std::vector<std::pair<double, std::string>> screenshots;
    double quitAfter = -1.0;
    std::optional<LanguageType> language;
    std::string dataDir;
    std::string resourceRoot;
    int windowWidth = 0;
    int windowHeight = 0;
    std::vector<std::string> rest;

    // nullopt with `error` set when an option is malformed.
    static std::optional<LaunchOptions> parse(const std::vector<std::string>& args,
                                              std::string& error);
    static std::optional<LaunchOptions> parse(int argc, char** argv, std::string& error);
};

}  // namespace pe
