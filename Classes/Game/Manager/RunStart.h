#pragma once

#include <memory>
#include <optional>
#include <string>

class DataManager;

// The start of a run, the same for the game screen, plovantis-sim and the stage checker:
//   manager = RunStart::create(stage, mode, stageFile);
//   set the delegates (presentation, objects, background);
//   restarted = RunStart::begin(*manager, mode, restartArea);
// Any other order gives another first frame, so every start goes through here.
class RunStart {
  public:
    // The stage's simulation for mode 0 (normal) or 1 (Extreme): `stageFile`, a path on disk,
    // when given; else "STAGE_<stage>.txt" from the resources. `stage` also names the
    // best-record item.
    static std::unique_ptr<DataManager> create(int stage, int mode, const std::string& stageFile);
    // Places the first window, after the delegates are set: at the border `restartArea` when
    // one is asked for and the stage has it (true: the run restarts there and begins with the
    // runner rising out of the exit pipe), else at the stage's start (false). Then Extreme
    // (mode 1) weights the hazards' motion by kExtremeScrollWeight.
    static bool begin(DataManager& manager, int mode, std::optional<int> restartArea);
};
