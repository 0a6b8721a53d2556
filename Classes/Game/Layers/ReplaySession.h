#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Classes/Game/Manager/RunRecord.h"

class ScriptedInput;
namespace pe {
class Scene;
}

// A recorded run being watched again: process-wide, at most one at a time. While one is on,
// the game screens made show a "REPLAY" label and keep no books (no trial, no best distance,
// no clear or unlock, no ranking or tracking, not recorded again); the run's touches reach
// the game through ScriptedInput on the run clock, the path of plovantis --touches.
//
// From the command line the caller plays the touches itself (begin); from the ending screen
// watch() makes the game screen and the touches are played here, driven by beforeFrame.
class ReplaySession {
  public:
    ReplaySession() = delete;

    // The run's stage file as the game would play it now does not have the recorded hash:
    // false with `error` saying so (the run would not be the same run).
    static bool checkStage(const RunRecord& run, const std::string& stageFileOverride,
                           std::string& error);

    // Marks `run` as the one being watched (its touches are the caller's to play).
    static void begin(const RunRecord& run);
    // Checks the stage, then begins the run and makes the scene of the game screen of its
    // stage, mode and start area, whose touches beforeFrame plays once it runs: the caller
    // shows it. nullptr with `error` (and nothing begun) when the run cannot be watched.
    static std::unique_ptr<pe::Scene> watch(const RunRecord& run, std::string& error);
    // The watched run's screen has gone: nothing is a replay any more.
    static void end();
    static bool isActive();
    // The run being watched, or nullptr.
    static const RunRecord* current();

    // Before each display frame (the platform's hook, as for a touch script): plays the
    // touches of a run started by watch() that are due.
    static void beforeFrame(double programClock);
};
