#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/HeadlessFrames.h"
#include "Classes/Game/Manager/HeadlessPresentation.h"

class UpdateSequence;
class RecordingDelegate;

// A display for a run: its rate, the jitter of its frame times and their seed (FrameClock).
struct DisplaySpec {
    double hz = 60.0;
    double jitter = 0.0;
    std::uint64_t seed = 0;
};

// One run of a stage in progress, started (RunStart) and stepped (HeadlessFrames) exactly as
// plovantis-sim does: touches due before a frame are applied by the caller, then the
// presentation's motions advance by the frame's time, then update runs (with --dt every frame;
// on a display through the game layer's 1/90 s step rule, with the elapsed time). Copyable through
// clone(), which deep-copies the simulation and rebinds the presentation to the copy, so that a
// search can branch from any saved frame.
class RunState : private HeadlessFrames::Observer {
  public:
    // Starts a run from the beginning of the stage file (mode 1 weights the run by 1.5).
    // dt is the frame time in seconds, one update per frame (plovantis-sim --dt).
    static std::unique_ptr<RunState> start(const std::string& stagePath, int stage, int mode,
                                           double dt);
    // The same on a display (plovantis-sim --display-hz --jitter --seed).
    static std::unique_ptr<RunState> start(const std::string& stagePath, int stage, int mode,
                                           const DisplaySpec& display);

    ~RunState() override;

    std::unique_ptr<RunState> clone() const;
    // A copy of a run that has not been stepped yet, on another display.
    std::unique_ptr<RunState> cloneOnDisplay(const DisplaySpec& display) const;

    // One frame; true when it ran an update. Does nothing once the run has ended.
    bool step();
    void steps(int count);
    void touchDown();
    void touchUp();
    // Records the calls this run makes into the simulation from now on, and the motions they
    // start, into `sequence` (which must outlive the run); a clone does not record.
    void record(UpdateSequence& sequence);

    bool running() const { return presentation_.isStepping(); }
    bool cleared() const {
        return presentation_.getOutcome() == HeadlessPresentation::Outcome::Cleared;
    }
    bool killed() const {
        return presentation_.getOutcome() == HeadlessPresentation::Outcome::Killed;
    }
    int frame() const { return static_cast<int>(frames_.frames()); }
    // Seconds: the nominal frame time (1/Hz on a display).
    double dt() const { return frames_.nominalFrameTime(); }
    // Start of the next frame: the sum in double of the float times of the frames before it.
    double time() const { return frames_.elapsedSum(); }
    const PlayerData& player() const { return *manager_->getPlayer(); }
    const DataManager& manager() const { return *manager_; }
    // True when a touch now would change the runner (jump or start flying).
    bool touchWouldAct() const;
    // Springs already used inside the window (part of the state a touch can change).
    int expandedSprings() const;

  private:
    RunState();
    // Steps display frames of that display from now on (frame times from its clock).
    void setDisplay(const DisplaySpec& display);

    // The recording's view of a frame (HeadlessFrames::Observer).
    void onFrame(float frameTime) override;
    void onMotionsDone() override;
    void beforeUpdate(float elapsed) override;
    void afterUpdate() override;

    std::unique_ptr<DataManager> manager_;
    HeadlessPresentation presentation_;
    HeadlessFrames frames_ = HeadlessFrames::fixed(1.0 / 60.0);
    UpdateSequence* recording_ = nullptr;
    std::unique_ptr<RecordingDelegate> recorder_;
    bool inMotionPhase_ = false;  // inside a frame's action phase, for the recording
};
