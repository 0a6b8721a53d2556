#pragma once
// Writes a kept best run (runs/best-stage<n>-mode<m>.run) into a data folder, as the game keeps
// one: a run from the start on the resources' stage file, with its hash.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/Game/Manager/RunArchive.h"
#include "Classes/Game/Manager/RunRecord.h"

namespace game::test {

inline RunRecord bestRunOf(int stage, int mode, const TouchScript& touches, double seconds) {
    RunRecord run;
    run.gameVersion = RunRecord::currentGameVersion();
    run.stage = stage;
    run.mode = mode;
    run.startArea = 0;
    run.stageSha256 = RunRecord::stageFileSha256(stage, "").value_or(std::string(64, '0'));
    run.cleared = true;
    run.distance = 100.0f;
    run.seconds = seconds;
    run.touches = touches;
    return run;
}

// Returns the file's path; `text` replaces the run's own text when not empty (a broken file).
inline std::string writeBestRun(const std::string& dataFolder, const RunRecord& run,
                                const std::string& text = std::string()) {
    const std::string path = RunArchive(dataFolder).bestRunPath(run.stage, run.mode);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << (text.empty() ? run.toText() : text);
    EXPECT_TRUE(out.good()) << path;
    return path;
}

}  // namespace game::test
