#pragma once

#include <cstdint>
#include <string>

// The child side of the start-up benchmark: runs the real game headless (SDL's off-screen GL,
// virtual clock, 640 × 960 pixels) from its launch, and measures on the monotonic clock
//   - when the first title frame has been presented (a pixel read back from the renderer),
//   - the title's frames while the sheets it does not show load (at least kTitleFrames, and
//     until none is left loading): the slowest of them, and the median of the kTitleFrames
//     after them (the title's own frame time, for comparison),
//   - after a tap on Start and the fade to the select screen, a tap on stage 1: the tap's own
//     work (the game screen is built inside it), the slowest frame of the fade, and the first
//     frame that shows the game screen alone (also read back).
// Times are nanoseconds of CLOCK_MONOTONIC, comparable across processes of one boot.
class StartupProbe {
  public:
    struct Result {
        bool ok = false;
        std::int64_t titlePresentedNs = 0;  // absolute, CLOCK_MONOTONIC
        std::int64_t stageTapNs = 0;        // the tap's dispatch, start to return
        std::int64_t slowestFadeFrameNs = 0;
        std::int64_t firstGameFrameNs = 0;         // the first frame of the game screen alone
        std::int64_t slowestTitleLoadFrameNs = 0;  // while sheets load behind the title
        std::int64_t medianTitleFrameNs = 0;       // once they are loaded
        int titleLoadFrames = 0;                   // title frames until they were loaded
        // Texture bytes the renderer holds (width × height × 4 of every texture): on the
        // title once its loads are done, and in play (the help tapped away, kPlayFrames on).
        std::int64_t titleTextureBytes = 0;
        std::int64_t playTextureBytes = 0;
    };
    static constexpr int kPlayFrames = 120;
    static constexpr int kTitleFrames = 30;

    // Runs the game on `resources` with the settings in `dataDir` (a fresh folder: a first
    // launch) until the measurements are taken; false when the game does not get there.
    // sheetsAtLaunch: every shared sheet decoded before the first frame (the old start-up).
    static Result run(const std::string& resources, const std::string& dataDir,
                      bool sheetsAtLaunch);

    static std::int64_t monotonicNs();
    // One line "ok title stageTap slowestFade firstGame slowestTitleLoad medianTitle
    // titleLoadFrames titleTextureBytes playTextureBytes" (nanoseconds, bytes) and back.
    static std::string format(const Result& r);
    static Result parse(const std::string& line);
};
