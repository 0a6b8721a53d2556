#pragma once

#include <memory>
#include <string>

class GameLayer;
class ScriptedInput;

// One game screen of a stage and mode played by the stage's stored replay, frame by frame on
// the virtual clock, as `plovantis --headless --stage N --mode M --autoplay` plays it: the
// replay's touches go in through the event dispatcher before each display frame, then the
// director's frame (update, draw, the after-draw hook, present). Ends the running scene at
// once; the new screen comes up after the first frame.
class ReplayedRun {
  public:
    // `replayFolder` holds "STAGE_<n>_mode<m>.touches"; `displayHz` is the display rate.
    ReplayedRun(int stage, int mode, const std::string& replayFolder, double displayHz);
    ~ReplayedRun();
    ReplayedRun(const ReplayedRun&) = delete;
    ReplayedRun& operator=(const ReplayedRun&) = delete;

    // False when the replay could not be read (error() says why).
    bool ok() const { return input_ != nullptr; }
    const std::string& error() const { return error_; }

    void frame();
    // Display frames since the screen was made.
    int getFrames() const { return frames_; }
    // The running game screen's layer (nullptr before the screen is up or during a fade).
    static GameLayer* game();
    bool isOver() const;
    // Course objects inside the simulation's streaming window now (0 without a run).
    static int objectsInWindow();

  private:
    std::unique_ptr<ScriptedInput> input_;
    std::string error_;
    float frameTime_;
    double clock_ = 0.0;
    int frames_ = 0;
};
