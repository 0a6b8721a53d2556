/*
 * Loads a stage as a trial and throws the data away, keeping only the verdict and a reason. The
 * steps build on one another: the text must be there before it can be read, and the borders must
 * be read before the area can be compared with them. The first step to fail fills error and ends
 * the check.
 */
#include "Classes/Game/Data/StageValidation.h"

#include <optional>

#include "Classes/Game/Data/ObjectsData.h"
#include "Classes/Game/Data/StageReader.h"
#include "Engine/Base/FileUtils.h"

std::string StageValidation::fileName(int stage, const std::string& stageFile) {
    return stageFile.empty() ? "STAGE_" + std::to_string(stage) + ".txt" : stageFile;
}

bool StageValidation::check(int stage, const std::string& stageFile, int area, std::string& error) {
    const std::string name = fileName(stage, stageFile);
    std::optional<std::string> text;
    if (stageFile.empty()) {
        text = FileUtils::getInstance().getStringFromFile(name);
    } else {
        text = FileUtils::readWholeFile(name);
    }
    // Empty text that was read still counts as a value and goes on to the reader.
    if (!text) {
        error = name + ": stage file not found or unreadable";
        return false;
    }
    ObjectsData data;
    StageReadResult result;
    if (!StageReader::readStageText(*text, data, StageReadMode::Lenient, result)) {
        error = name + ": " + result.describe();
        return false;
    }
    // Area K restarts at the K-th border (0 is the start): one beyond the last would silently
    // start from the beginning instead.
    if (area > 0 && static_cast<std::size_t>(area) >= data.switchers.size()) {
        // With 4 switchers, area 3 passes and area 4 is refused as "0 to 3". The test for an empty
        // list keeps the unsigned size from wrapping round when 1 is taken from 0.
        error = "--area " + std::to_string(area) + " is beyond the last border of " + name +
                " (its areas are 0 to " +
                std::to_string(data.switchers.empty() ? 0 : data.switchers.size() - 1) + ")";
        return false;
    }
    return true;
}
