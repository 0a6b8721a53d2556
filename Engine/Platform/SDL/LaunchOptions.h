#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Scene/LanguageType.h"

namespace pe {

// The command line of any program on the engine:
//   --headless                 off-screen (offscreen video driver, GL renderer), silent
//                              (unless --audio-out), virtual clock
//   --virtual-clock            fixed frame times also with a window
//   --frame-time SECONDS       the virtual clock's step (default 1/60), 1 us to 0.1 s (a
//                              longer frame counts as a stall: Director::kMaxFrameTime)
//   --frame-jitter J           each virtual frame's time varies by up to J x the step
//   --frame-seed S             the seed of that variation (FrameClock); default the run's seed
//   --seed S                   the run's seed (randomSeed): the jitter's and every random
//                              source's of the program; headless runs without it use 0
//   --screenshot-at SECONDS:FILE   save the frame shown at that time (repeatable; PNG, JPEG
//                              for .jpg/.jpeg; another extension is refused)
//   --quit-after SECONDS       quit when the clock passes that time
//   --lang ja|en               force the device language
//   --data-dir DIR             the per-user writable folder (not empty)
//   --resources DIR            the resource root (search paths live under it; not empty)
//   --window WxH               window size in pixels (default 480x720; headless 640x960)
//   --resize-at SECONDS:WxH    resize the window to WxH pixels at that time, or
//   --resize-at SECONDS:fullscreen   toggle fullscreen then (repeatable; a resize leaves
//                              fullscreen first)
//   --audio-out FILE           play through SDL_mixer on SDL's disk audio driver, recording the
//                              mix to FILE (raw 16-bit stereo, 44100 Hz) paced by the clock:
//                              frame n is clock time n / 44100 s; also when headless
// Unknown arguments are kept for the program in `rest`. Every output (screenshots, the audio
// recording, the program's own outputs) is checked by SdlPlatform::start before anything is
// written (OutputPathCheck).
// A change of the window's size at a clock time (--resize-at).
struct WindowChange {
    double at = 0.0;          // seconds of clock
    bool fullscreen = false;  // toggle fullscreen instead of resizing
    int width = 0;            // pixels
    int height = 0;
};
struct LaunchOptions {
    bool headless = false;
    // Draws and presents every frame, also one drawn exactly as the frame before (which is
    // otherwise not presented again): for comparisons, and for a driver that loses the picture.
    bool drawEveryFrame = false;
    bool virtualClock = false;
    double frameTime = 1.0 / 60.0;
    double frameJitter = 0.0;     // 0 to 0.5
    std::uint64_t frameSeed = 0;  // with frameJitter
    std::optional<std::uint64_t> seed;
    std::vector<std::pair<double, std::string>> screenshots;
    double quitAfter = -1.0;
    std::optional<LanguageType> language;
    std::string dataDir;
    std::string resourceRoot;
    std::string audioOut;
    int windowWidth = 0;
    int windowHeight = 0;
    std::vector<WindowChange> windowChanges;  // in the order given
    std::vector<std::string> rest;
    // Set by the program before SdlPlatform::start: its own output files (option, path), and
    // the files it reads that no output may overwrite ("the touch script", path).
    std::vector<std::pair<std::string, std::string>> programOutputs;
    std::vector<std::pair<std::string, std::string>> programInputs;

    // The seed every random source of the run takes: --seed, else 0 headless (headless runs
    // repeat exactly); none in a window without --seed (the system's randomness).
    std::optional<std::uint64_t> randomSeed() const {
        return seed ? seed : headless ? std::optional<std::uint64_t>(0) : std::nullopt;
    }

    // nullopt with `error` set when an option is malformed.
    // The shortest and longest frame time of the virtual clock, seconds.
    static constexpr double kMinFrameTime = 1e-6;
    static constexpr double kMaxFrameTime = 0.1;

    static std::optional<LaunchOptions> parse(const std::vector<std::string>& args,
                                              std::string& error);
    static std::optional<LaunchOptions> parse(int argc, char** argv, std::string& error);
};

}  // namespace pe
