// The shipped stage files are exactly what plovantis-stagegen writes from the level-design
// code (through the game's record-to-map conversion and the stage JSON writer).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GeneratedStages : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string that ends with them.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "plovantis-stagegen-XXXXXX").string();
        // On failure SetUp returns before folder_ is set; gtest skips the test body but still
        // calls TearDown, which then gets an empty path and removes nothing.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // The error_code overload reports a failed removal through `ec` instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path folder_;
};

TEST_F(GeneratedStages, MatchTheShippedFilesByteForByte) {
    const std::string command = std::string(PLOVANTIS_STAGEGEN) + " " + folder_.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "STAGE_" + std::to_string(n) + ".txt";
        const std::string written = readAll(folder_ / name);
        const std::string shipped = readAll(std::filesystem::path(PLOVANTIS_SOURCE_STAGES) / name);
        // readAll gives an empty string for a file it cannot open, so without this check two
        // absent files would compare as equal.
        ASSERT_FALSE(written.empty()) << name;
        EXPECT_EQ(written, shipped) << name << " differs from what plovantis-stagegen writes";
    }
}

}  // namespace
