#include "tools/stagecheck/StageFile.h"

#include <filesystem>
#include <optional>

#include "Classes/Game/Data/StageReader.h"
#include "Engine/Base/FileUtils.h"

bool StageFile::load(const std::string& path, int number, StageFile& out, std::string& error) {
    out.path = path;
    out.number = number;
    out.name = std::filesystem::path(path).filename().string();
    const std::optional<std::string> text = FileUtils::readWholeFile(path);
    if (!text) {
        error = out.name + ": cannot be read (" + path + ")";
        return false;
    }
    // The game's reader in its strict mode, with the same limits on counts and sizes
    // (StageLimits) and the JSON error's reason and byte.
    out.data = ObjectsData(number);
    StageReadResult result;
    if (!StageReader::readStageText(*text, out.data, StageReadMode::Strict, result)) {
        error = out.name + ": " + result.describe();
        return false;
    }
    return true;
}
