#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Base/Point2D.h"

// A touch script: lines "<seconds> down" or "<seconds> up", optionally followed by a position
// "x y" in design units (origin bottom-left), times increasing, blank lines and lines starting
// with '#' ignored. Each event is applied before the first display frame whose start time is
// at or after its time (within 1e-6 s). Without a position it presses (down) or lets go (up)
// the controller; with one it is a touch at that point of the screen.
struct TouchEvent {
    // How early (seconds) a display frame may start and still count as at an event's time.
    static constexpr double kDueTolerance = 1e-6;
    // True when an event at `eventTime` applies before a display frame starting at `frameStart`.
    static constexpr bool isDueAt(double eventTime, double frameStart) {
        return frameStart >= eventTime - kDueTolerance;
    }

    double time = 0.0;  // seconds from the start of the run (or of the program, for the game)
    bool down = true;   // down: touchBegan, up: touchEnded
    bool hasPosition = false;
    Point2D position;

    // A press (down) or release of the controller at `time`.
    static TouchEvent controller(double time, bool down) {
        TouchEvent e;
        e.time = time;
        e.down = down;
        return e;
    }
};

class TouchScript {
  public:
    // Parses a script; on failure returns nullopt and sets error to "line N: problem".
    static std::optional<TouchScript> parse(const std::string& text, std::string& error);
    static std::optional<TouchScript> load(const std::string& path, std::string& error);
    // The file name of a stage's stored replay in a mode: "STAGE_<n>_mode<m>.touches".
    static std::string replayFileName(int stage, int mode);

    // Writes the script in the same format (times with 6 decimals).
    std::string toText() const;

    const std::vector<TouchEvent>& events() const { return events_; }
    // True when some event has a position (the simulation has no screen to touch).
    bool hasPositions() const;
    std::vector<TouchEvent>& events() { return events_; }

  private:
    std::vector<TouchEvent> events_;
};
