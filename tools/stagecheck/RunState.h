#pragma once

#include <memory>
#include <string>

#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/HeadlessPresentation.h"

// One run of a stage in progress, stepped exactly as plovantis-sim --dt steps it: touches for
// frame i are applied first, then the presentation's motions advance by dt, then update(dt).
// Copyable through clone(), which deep-copies the simulation and rebinds the presentation to the
// copy, so that a search can branch from any saved frame.
class RunState {
  public:
    // Starts a run from the beginning of the stage file (mode 1 weights the run by 1.5).
    // dt is the frame time in seconds.
    static std::unique_ptr<RunState> start(const std::string& stagePath, int stage, int mode,
                                           double dt);

    std::unique_ptr<RunState> clone() const;

    // One frame. Does nothing once the run has ended.
    void step();
    void steps(int count);
    void touchDown() { manager_->touchBegan(); }
    void touchUp() { manager_->touchEnded(); }

    bool running() const { return presentation_.isStepping(); }
    bool cleared() const {
        return presentation_.getOutcome() == HeadlessPresentation::Outcome::Cleared;
    }
    bool killed() const {
        return presentation_.getOutcome() == HeadlessPresentation::Outcome::Killed;
    }
    int frame() const { return frame_; }
    double dt() const { return dt_; }
    const PlayerData& player() const { return *manager_->getPlayer(); }
    const DataManager& manager() const { return *manager_; }
    // True when a touch now would change the runner (jump or start flying).
    bool touchWouldAct() const;
    // Springs already used inside the window (part of the state a touch can change).
    int expandedSprings() const;

  private:
    RunState() : presentation_(nullptr) {}

    std::unique_ptr<DataManager> manager_;
    HeadlessPresentation presentation_;
    int frame_ = 0;
    double dt_ = 1.0 / 60.0;
};
