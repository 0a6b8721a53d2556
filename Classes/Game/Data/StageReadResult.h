#pragma once

#include <string>

// How strictly the stage reader takes the values of a stage file.
enum class StageReadMode {
    // The game's reader: missing members and non-objects where objects are required reject the
    // file; values of the wrong kind are converted by the variant rules.
    Lenient,
    // The stage checker's reader: in addition, numbers must be JSON numbers, integers JSON
    // integers, flags booleans or 0/1, and every member name a canonical whole number.
    Strict,
};

// The first problem found in a stage map. path names the member with "/" between levels,
// e.g. "8/120/0/3" (ghosts, column 120, index 0, member 3).
struct StageReadResult {
    bool ok = true;
    std::string path;
    std::string problem;

    std::string describe() const {
        return path.empty() ? problem : "member " + path + " " + problem;
    }
};
