/*
 * Drives a game screen from a stored touch script through the shared Director. The constructor
 * loads the script and queues the new scene, then each frame() feeds touches and advances the
 * director by one fixed step. The queries look up the running layer afresh on each call. Since the
 * Director is shared, constructing another run replaces the screen of the previous one.
 */
#include "bench/game/ReplayedRun.h"

#include <optional>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/TouchScript.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"

namespace {

template <typename T>
int countMatrix(const DataMatrix<T>& m) {
    // Sums the records over the columns: columns holding 2, 0 and 3 records give 5.
    int n = 0;
    for (const auto& [column, records] : m) {
        n += static_cast<int>(records.size());
    }
    return n;
}

}  // namespace

ReplayedRun::ReplayedRun(int stage, int mode, const std::string& replayFolder, double displayHz)
    : frameTime_(static_cast<float>(1.0 / displayHz)) {
    const std::string path = replayFolder + "/" + TouchScript::replayFileName(stage, mode);
    std::optional<TouchScript> script = TouchScript::load(path, error_);
    if (!script) {
        // Returning here leaves input_ null, which ok() reports, and the director untouched.
        // frame() dereferences input_, so it must not be called on a failed run.
        error_ = path + ": " + error_;
        return;
    }
    input_ = std::make_unique<ScriptedInput>(std::move(*script), ScriptedInput::Clock::Run);
    input_->setStartsRuns(true);
    auto scene = mode == kGameModeExtreme ? ExtremeGameScene::createScene(mode, stage, false, 0)
                                          : GameScene::createScene(mode, stage, false, 0);
    // The screen before is ended at once (the replay must never reach it: its run clock would
    // be read), and the new one follows an empty scene after the first frame, as the replays
    // were proven on the game screen.
    pe::Director& director = pe::Director::getInstance();
    director.reset();
    director.runWithScene(pe::Scene::create());
    director.replaceScene(std::move(scene));
}

// Defined here because unique_ptr needs the complete ScriptedInput type to delete it, and the
// header only declares it.
ReplayedRun::~ReplayedRun() = default;

void ReplayedRun::frame() {
    // Touches get the time at which the frame begins, so the first call passes 0 and, at 60 Hz,
    // the fourth about 0.05 s.
    input_->beforeFrame(clock_);
    pe::Director::getInstance().mainLoop(frameTime_);
    clock_ += frameTime_;
    ++frames_;
}

GameLayer* ReplayedRun::game() {
    return ScriptedInput::runningGameLayer();
}

bool ReplayedRun::isOver() const {
    const GameLayer* layer = game();
    // No layer counts as not over, so a loop waiting on this needs its own frame limit.
    return layer != nullptr && layer->getIsRunOver();
}

int ReplayedRun::objectsInWindow() {
    const GameLayer* layer = game();
    const DataManager* run = layer != nullptr ? layer->getManager() : nullptr;
    const ObjectsData* w = run != nullptr ? run->getActiveObjects() : nullptr;
    if (w == nullptr) {
        return 0;
    }
    // Grounds and switchers are counted directly, while the other kinds are grouped by column and
    // go through countMatrix().
    return static_cast<int>(w->grounds.size() + w->switchers.size()) + countMatrix(w->bars) +
           countMatrix(w->scaffolds) + countMatrix(w->blocks) + countMatrix(w->triangles) +
           countMatrix(w->spikes) + countMatrix(w->bombs) + countMatrix(w->ghosts) +
           countMatrix(w->fires) + countMatrix(w->missiles) + countMatrix(w->springs);
}
