#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "Classes/Game/Manager/RunSummary.h"
#include "Classes/Game/Manager/TouchScript.h"
#include "Engine/Base/Point2D.h"

// One headless run of a stage, stepped as the game layer steps it, with a touch script.
struct SimOptions {
    int stage = 0;           // stage number; also names the best-record item
    std::string stageFile;   // explicit file; empty: "STAGE_<stage>.txt" in the resources
    int mode = 0;            // 0 normal, 1 Extreme (weight 1.5)
    int area = 0;            // > 0: restart at that area border
    double dt = 1.0 / 60.0;  // frame time, seconds, one update per frame (without displayHz)
    // > 0: display frames of 1/displayHz s, the simulation stepped through the game layer's
    // 1/90 s step rule (so at 120 Hz every second frame updates, with about 1/60 s).
    double displayHz = 0.0;
    // With displayHz: each display frame's time varies by up to this fraction (FrameClock),
    // drawn from the seed.
    double jitter = 0.0;
    std::uint64_t seed = 0;
    double maxSeconds = 600.0;  // simulated seconds before the run counts as a timeout
    TouchScript touches;
    std::FILE* trace = nullptr;  // per-update CSV when set (RunTrace)
};

class DataManager;
class DMBackDelegate;
class DMObjectsDelegate;
class HeadlessPresentation;

// Optional observers of a run (tests): a presentation to use instead of the built-in one,
// objects and background delegates, and a call after every frame (after its reports).
struct SimHooks {
    HeadlessPresentation* presentation = nullptr;
    DMObjectsDelegate* objects = nullptr;
    DMBackDelegate* back = nullptr;
    // After every update: its index and the start of its display frame.
    std::function<void(int frame, double time, const DataManager& manager)> afterFrame;
};

class SimRunner {
  public:
    // Runs the stage. The saved progress (best distance) is read and written in the settings
    // store's current folder.
    static RunSummary run(const SimOptions& options, const SimHooks& hooks = {});
};
