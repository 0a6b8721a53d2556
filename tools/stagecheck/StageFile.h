#pragma once

#include <string>

#include "Classes/Game/Data/ObjectsData.h"

// A stage file read with the game's reader in its strict mode.
struct StageFile {
    std::string path;
    std::string name;  // how messages name the stage, e.g. "STAGE_3.txt"
    int number = 0;    // stage number (1..8), 0 for a file given by path alone
    ObjectsData data;

    // Reads and converts the file; false with a one-line reason naming the stage and the
    // member (e.g. "STAGE_3.txt: member 8/120/0/3 is not a whole number", "STAGE_3.txt: member
    // 9/910/0/3 is 2000000000; flames in a fire must be 0 to 1000").
    static bool load(const std::string& path, int number, StageFile& out, std::string& error);
};
