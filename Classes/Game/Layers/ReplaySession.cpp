/*
 * Holds one process-wide session: a copy of the watched run and, when watch() started it, the
 * player of its touches. watch() checks the stage file's hash, begins the run, builds the screen
 * and attaches the touches last. From then on beforeFrame() drives them until end() clears both.
 */
#include "Classes/Game/Layers/ReplaySession.h"

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Scene.h"

namespace {

struct Session {
    std::optional<RunRecord> run;
    std::unique_ptr<ScriptedInput> input;  // only for a run started by watch()
};

Session& session() {
    static Session s;
    return s;
}

}  // namespace

bool ReplaySession::checkStage(const RunRecord& run, const std::string& stageFileOverride,
                               std::string& error) {
    const std::optional<std::string> sha = RunRecord::stageFileSha256(run.stage, stageFileOverride);
    if (!sha) {
        error = "the stage file of stage " + std::to_string(run.stage) + " cannot be read";
        return false;
    }
    if (*sha != run.stageSha256) {
        error = "the run was recorded on another stage file (SHA-256 " + run.stageSha256 +
                ", stage " + std::to_string(run.stage) + "'s file is now " + *sha +
                "): it would not be the same run, so it is not played";
        return false;
    }
    return true;
}

// Replaces whatever run was being watched; dropping the old input keeps an earlier run's touches
// from playing into this one.
void ReplaySession::begin(const RunRecord& run) {
    session().run = run;
    session().input.reset();
}

std::unique_ptr<pe::Scene> ReplaySession::watch(const RunRecord& run, std::string& error) {
    if (!checkStage(run, GameLayer::getStageFileOverride(), error)) {
        return nullptr;
    }
    // Begun before the screen is built, so isActive() and current() already answer for this run
    // while the screen is being made.
    begin(run);
    auto screen = run.mode == kGameModeExtreme
                      ? ExtremeGameScene::createScene(run.mode, run.stage, false, run.startArea)
                      : GameScene::createScene(run.mode, run.stage, false, run.startArea);
    if (!screen) {
        // Undoes begin(); otherwise the next ordinary game screen would be made while a replay
        // still counts as active.
        end();
        error = "the game screen could not be built";
        return nullptr;
    }
    auto input = std::make_unique<ScriptedInput>(run.touches, ScriptedInput::Clock::Run);
    // A recording holds only touches that reached the run, so the player itself has to tap the
    // help overlay away.
    input->setStartsRuns(true);
    session().input = std::move(input);
    return screen;
}

void ReplaySession::end() {
    session().run.reset();
    session().input.reset();
}

bool ReplaySession::isActive() {
    return session().run.has_value();
}

const RunRecord* ReplaySession::current() {
    // Points into the session's own copy: don't keep it past end(), and expect a later begin() to
    // change what it refers to.
    return session().run ? &*session().run : nullptr;
}

void ReplaySession::beforeFrame(double programClock) {
    if (session().input) {
        session().input->beforeFrame(programClock);
    }
}
