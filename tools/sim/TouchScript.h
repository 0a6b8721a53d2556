#pragma once

#include <optional>
#include <string>
#include <vector>

// A touch script: lines "<seconds> down" or "<seconds> up", times increasing, blank lines and
// lines starting with '#' ignored. Each event is applied before the first frame i whose start
// time i x dt is at or after its time (within 1e-6 s).
struct TouchEvent {
    double time = 0.0;  // seconds from the start of the run
    bool down = true;   // down: touchBegan, up: touchEnded
};

class TouchScript {
  public:
    // Parses a script; on failure returns nullopt and sets error to "line N: problem".
    static std::optional<TouchScript> parse(const std::string& text, std::string& error);
    static std::optional<TouchScript> load(const std::string& path, std::string& error);

    // Writes the script in the same format (times with 6 decimals).
    std::string toText() const;

    const std::vector<TouchEvent>& events() const { return events_; }
    std::vector<TouchEvent>& events() { return events_; }

  private:
    std::vector<TouchEvent> events_;
};
