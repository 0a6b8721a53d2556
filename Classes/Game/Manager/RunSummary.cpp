/*
 * Renders a finished run as one JSON object, with outcomeName supplying the outcome's word;
 * traceWritten is the one field left out.
 */
#include "Classes/Game/Manager/RunSummary.h"

#include <cstdio>

const char* RunSummary::outcomeName(Outcome o) {
    switch (o) {
        case Outcome::Cleared:
            return "cleared";
        case Outcome::Killed:
            return "killed";
        // Timeout lands here, and so would a value outside the enum, so the result is never null.
        default:
            return "timeout";
    }
}

std::string RunSummary::toJson(int stage, int mode) const {
    char buffer[1024];
    std::string place = "null";
    // Without a hit, place stays the bare word null, so the damage key is present either way.
    if (damage) {
        char point[96];
        // Nine significant digits are enough to tell any two floats apart.
        std::snprintf(point, sizeof point, "{\"x\":%.9g,\"y\":%.9g}",
                      static_cast<double>(damage->x), static_cast<double>(damage->y));
        place = point;
    }
    std::snprintf(buffer, sizeof buffer,
                  "{\"stage\":%d,\"mode\":%d,\"outcome\":\"%s\",\"frames\":%d,\"seconds\":%.6f,"
                  "\"finalX\":%.9g,\"percentage\":%.9g,\"areasPassed\":%d,\"damage\":%s,"
                  "\"newBest\":%s,\"stepSeconds\":%.9f,\"loadSeconds\":%.9f}",
                  stage, mode, outcomeName(outcome), frames, seconds, static_cast<double>(finalX),
                  static_cast<double>(percentage), areasPassed, place.c_str(),
                  newBest ? "true" : "false", stepSeconds, loadSeconds);
    return buffer;
}
