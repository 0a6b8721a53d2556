// The shipped stage files are exactly what plovantis-stagegen writes from the level-design
// code (through the game's record-to-map conversion and the stage JSON writer).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Base/TemporaryFolder.h"

namespace {

// A file that cannot be opened gives an empty string, not an error, so callers must check for
// that.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GeneratedStages : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the generator is never started
    // without a folder to write to.
    void SetUp() override { ASSERT_FALSE(folder_.path().empty()) << folder_.error(); }
    TemporaryFolder folder_{"plovantis-stagegen"};
};

TEST_F(GeneratedStages, MatchTheShippedFilesByteForByte) {
    const std::string command = std::string(PLOVANTIS_STAGEGEN) + " " + folder_.str();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "STAGE_" + std::to_string(n) + ".txt";
        const std::string written = readAll(folder_.path() / name);
        const std::string shipped = readAll(std::filesystem::path(PLOVANTIS_SOURCE_STAGES) / name);
        // Two unreadable files would both read as "" and compare equal; this check rules that out.
        ASSERT_FALSE(written.empty()) << name;
        // EXPECT lets the loop go on, so one run names each stage that differs.
        EXPECT_EQ(written, shipped) << name << " differs from what plovantis-stagegen writes";
    }
}

}  // namespace
