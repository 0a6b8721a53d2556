#include "tools/stagecheck/StageFile.h"

#include <filesystem>
#include <optional>

#include "Classes/Common/JSONUtils.h"
#include "Classes/Game/Data/DataHandler.h"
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
    const VariantValue value = JSONUtils::getInstance()->valueFromString(*text);
    if (value.getType() != VariantValue::Type::MAP) {
        error = out.name + ": not a JSON object";
        return false;
    }
    out.data = ObjectsData(number);
    StageReadResult result;
    if (!DataHandler::convertMapToObjectsData(value.asValueMap(), out.data, StageReadMode::Strict,
                                              result)) {
        error = out.name + ": " + result.describe();
        return false;
    }
    return true;
}
