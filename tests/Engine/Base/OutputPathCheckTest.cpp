/*
 * Runs a table of output paths through OutputPathCheck::check, which answers with an empty string
 * when the outputs are acceptable and otherwise with a message naming the refused one. The fixture
 * builds a real folder tree with links for each case, since several refusals depend on which file
 * a path leads to and not on its spelling. Each row's relative paths are placed under that tree
 * before the check.
 */
#include "Engine/Base/OutputPathCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Base/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Outputs given to a program whose data folder is data/ (with its settings file), resources
// res/ and touch script play.touches, in one folder; "new-data/" is a data folder still to be
// made. links/ holds a link to data/ and a hard link to play.touches.
struct OutputCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // In a refused case the offending output comes last, because the test expects the message to
    // begin with that one.
    std::vector<const char*> outputs;  // relative to the folder
    const char* refusal;  // part of the message ("{}" stands for the folder); "" for none
};

// Lets GoogleTest print a case by its name when it fails, instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const OutputCase& c) {
    return os << c.name;
}

// Existing and missing targets are both covered: out/a.png is never created, so its two spellings
// can only be matched by path, while old.csv exists and is reached through a symbolic link.
const OutputCase kCases[] = {
    {"ElsewhereIsFine", {"out/trace.csv", "out/shot.png", "out/mix.raw"}, ""},
    {"TheSettingsFile", {"data/settings.json"}, "is inside the data folder"},
    {"ANewFileInTheDataFolder", {"data/trace.csv"}, "is inside the data folder"},
    {"ThroughALinkToTheDataFolder", {"links/to-data/settings.json"}, "is inside the data folder"},
    {"ByADetour", {"out/../data/settings.lock"}, "is inside the data folder"},
    {"ADataFolderNotMadeYet", {"new-data/settings.json"}, "is inside the data folder"},
    {"TheResources", {"res/data/STAGE_1.txt"}, "is inside the resource folder"},
    {"TheTouchScript", {"play.touches"}, "is the touch script"},
    {"AHardLinkToTheTouchScript", {"links/same.touches"}, "is the touch script"},
    {"OneFileTwice", {"out/a.png", "out/../out/a.png"}, "is the same file as --out {}/out/a.png"},
    {"AnExistingFileTwiceByLink", {"out/old.csv", "links/old.csv"}, "is the same file as"},
    {"AFolder", {"out"}, "is a folder"},
    {"NoFolderForIt", {"missing/shot.png"}, "does not exist"},
};

class OutputPathCheckTest : public ::testing::TestWithParam<OutputCase> {
  protected:
    void SetUp() override {
        // With an empty base the paths below would be relative, and the tree would be built in the
        // working directory.
        ASSERT_FALSE(folder_.path().empty());
        const fs::path base = folder_.path();
        fs::create_directories(base / "data");
        fs::create_directories(base / "res/data");
        fs::create_directories(base / "out");
        fs::create_directories(base / "links");
        std::ofstream(base / "data/settings.json") << "{}";
        std::ofstream(base / "res/data/STAGE_1.txt") << "{}";
        std::ofstream(base / "play.touches") << "1 down\n";
        std::ofstream(base / "out/old.csv") << "x";
        fs::create_directory_symlink(base / "data", base / "links/to-data");
        // A hard link needs an existing target, so play.touches is written first.
        fs::create_hard_link(base / "play.touches", base / "links/same.touches");
        fs::create_symlink(base / "out/old.csv", base / "links/old.csv");
    }
    // Joining does not resolve "..", so a detour such as out/../data reaches the check as written.
    std::string at(const char* relative) const { return (folder_.path() / relative).string(); }

    TemporaryFolder folder_;
};

TEST_P(OutputPathCheckTest, RefusesWhatWouldDestroySomething) {
    const OutputCase& c = GetParam();
    std::vector<OutputPathCheck::Named> outputs;
    for (const char* out : c.outputs) {
        outputs.push_back({"--out", at(out)});
    }
    // The case is picked by its name, so renaming that row would point it back at data. SetUp
    // leaves new-data unmade on purpose.
    const bool newData = std::string(c.name) == "ADataFolderNotMadeYet";
    const std::string message =
        OutputPathCheck::check(outputs, {{"the touch script", at("play.touches")}},
                               {{"the data folder", at(newData ? "new-data" : "data")},
                                {"the resource folder", at("res")}});
    if (*c.refusal == '\0') {
        EXPECT_EQ(message, "");
        return;
    }
    // The message names the option and the file, then why.
    const std::string refused = at(c.outputs.back());
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(message.rfind("--out " + refused + ": ", 0), 0u) << message;
    std::string expected = c.refusal;
    if (const auto slot = expected.find("{}"); slot != std::string::npos) {
        // For OneFileTwice, "{}/out/a.png" becomes the full path of the first output, which the
        // message must name as the earlier use.
        expected.replace(slot, 2, folder_.str());
    }
    EXPECT_NE(message.find(expected), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Table, OutputPathCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
