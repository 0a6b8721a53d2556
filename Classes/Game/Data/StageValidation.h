#pragma once

#include <string>

// Whether a stage can be played, checked before a run starts (the game's direct entry,
// plovantis-sim): its file exists, the reader accepts it, and the restart area is one of its
// borders. Touches nothing on disk.
class StageValidation {
  public:
    // The stage's file: `stageFile` when given (a path on disk), else "STAGE_<stage>.txt",
    // found through the resource search paths.
    static std::string fileName(int stage, const std::string& stageFile);
    // False with a one-line reason naming the file (JSON errors with their reason and byte;
    // an area beyond the last border with the stage's areas) otherwise. `area` 0 is the start.
    static bool check(int stage, const std::string& stageFile, int area, std::string& error);
};
