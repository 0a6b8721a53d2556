#pragma once

#include <optional>
#include <string>

#include "Engine/Base/Point2D.h"

// How a run ended, as plovantis-sim and the game's headless direct entry print it: one JSON
// object on one line.
struct RunSummary {
    enum class Outcome { Cleared, Killed, Timeout };
    Outcome outcome = Outcome::Timeout;
    int frames = 0;            // DataManager::update calls
    bool traceWritten = true;  // false when a trace line could not be written
    double seconds = 0.0;      // seconds of display frames stepped
    float finalX = 0.0f;
    float percentage = 0.0f;
    int areasPassed = 0;
    std::optional<Point2D> damage;  // course position of the hit that ended the run
    bool newBest = false;
    double stepSeconds = 0.0;  // wall time in update alone
    double loadSeconds = 0.0;  // wall time of creation and loading

    static const char* outcomeName(Outcome o);
    // {"stage":…,"mode":…,"outcome":"cleared",…}
    std::string toJson(int stage, int mode) const;
};
