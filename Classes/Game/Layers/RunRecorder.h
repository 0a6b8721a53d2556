#pragma once

#include <optional>
#include <string>

#include "Classes/Game/Manager/RunRecord.h"
#include "Engine/Base/Point2D.h"

// Collects one run's touches as the simulation received them, for its recorded file: each
// press and release that reached the run, timed on the run clock (the start of the display
// frame it came before, as a touch script is timed), placed at the controller's centre so that
// playing the file touches the controller again whatever reached it (a key, a finger, a pad).
class RunRecorder {
  public:
    // A new run: what it is played on. Without the stage file's hash the run is not recorded.
    void start(int stage, int mode, int startArea, std::optional<std::string> stageSha256);
    // A press (down) or release that reached the run at `runClock` seconds.
    void note(double runClock, bool down, const Point2D& controllerCentre);

    bool canRecord() const { return stageSha256_.has_value(); }
    // The finished run, as its file holds it.
    RunRecord finish(bool cleared, float distance, double seconds) const;

    // Saves a finished run in the data folder's runs (RunArchive). A failure is logged and
    // shown once by the player's save notice; the game goes on.
    static bool keep(const RunRecord& run, const std::string& dataFolder);

  private:
    int stage_ = 1;
    int mode_ = 0;
    int startArea_ = 0;
    std::optional<std::string> stageSha256_;
    TouchScript touches_;
};
