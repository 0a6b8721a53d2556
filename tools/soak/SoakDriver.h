#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Engine/Base/Point2D.h"

class GameScene;
class ScriptedInput;

// What a soak run is asked to do. Frames are display frames of `frameTime` seconds on the
// virtual clock.
struct SoakOptions {
    long frames = 1000000;
    long checkpointEvery = 100000;
    std::uint32_t seed = 1;
    double frameTime = 1.0 / 120.0;
    // Folder of the stored replays ("STAGE_<n>_mode<m>.touches"); empty: random presses only.
    std::string replayFolder;
};

// Plays the game screen for a fixed number of display frames: every stage and mode pair in turn
// (stage 1 to 8 of the normal mode, then of Extreme, and round again), each run to its end
// (cleared or killed) and then the next started, with controller presses of seeded random
// timing, half through the controller key and half as touches on the button. After every round
// of the 16 pairs one run plays a stored replay instead (the next pair's in turn), so the goal,
// the spotlight and the stage-clear overlay are part of the soak too. Call
// beforeFrame() before every display frame (the platform's hook, or a loop of its own); when the
// frames are done it asks the director to end. Records resident memory every checkpointEvery
// frames. Main thread only.
class SoakDriver {
  public:
    // The pair the first screen shows (the launch must start the game screen on it).
    static constexpr int kFirstStage = 1;
    static constexpr int kFirstMode = 0;

    explicit SoakDriver(const SoakOptions& options);
    ~SoakDriver();

    void beforeFrame();
    bool isDone() const { return framesDone_ >= options_.frames; }
    long getFramesDone() const { return framesDone_; }
    long getFramesAsked() const { return options_.frames; }

    struct Checkpoint {
        long frames;
        std::uint64_t residentBytes;
        std::uint64_t liveHeapBytes;
        double wallSeconds;
        long runsEnded;
    };
    const std::vector<Checkpoint>& getCheckpoints() const { return checkpoints_; }
    long getRunsCleared() const { return cleared_; }
    long getRunsKilled() const { return killed_; }
    long getRunsTimedOut() const { return timedOut_; }
    long getPresses() const { return presses_; }
    long getReplaysCleared() const { return replaysCleared_; }
    long getReplayRuns() const { return replayRuns_; }

    // One line per checkpoint, then the runs and the memory figures at the first checkpoint
    // and at the end.
    void printReport(std::FILE* out) const;
    // "interrupted by SIGTERM after 228 of 1000000 frames", for a run a signal stopped.
    std::string describeInterruption(const char* signalName) const;

  private:
    enum class Phase { WaitingForHelp, Playing, AfterRun };

    void play(GameScene& screen);
    void press(bool down, const Point2D& button);
    void startNextRun();
    void checkpoint();

    SoakOptions options_;
    std::mt19937 random_;
    Phase phase_ = Phase::WaitingForHelp;
    long framesDone_ = 0;
    long phaseFrames_ = 0;
    int pair_ = 0;  // 0..15: stage pair_ % 8 + 1, mode pair_ / 8
    long runIndex_ = 0;
    int replayPair_ = 0;
    std::unique_ptr<ScriptedInput> replay_;  // the run plays this replay (null: random presses)
    long replayRuns_ = 0;
    long replaysCleared_ = 0;
    bool held_ = false;
    bool heldAsTouch_ = false;
    long untilToggle_ = 30;
    long cleared_ = 0;
    long killed_ = 0;
    long timedOut_ = 0;
    long presses_ = 0;
    double startWall_ = 0.0;
    std::vector<Checkpoint> checkpoints_;
};
