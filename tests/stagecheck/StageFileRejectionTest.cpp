// Stage files the checker must refuse, with the message it gives for each: oversized counts and
// sizes (the same limits as the game's reader) and text that is not a stage object.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Engine/Base/Log.h"
#include "Engine/Base/TemporaryFolder.h"
#include "tools/stagecheck/StageFile.h"

namespace {

// A small stage that loads strictly, with member `key` replaced by `value` when given.
std::string stageWith(const std::string& key = "", const std::string& value = "") {
    std::string text = "{";
    // Members run from "0" to "13" in order, so a `key` outside that range replaces nothing and
    // the plain stage comes back.
    for (int k = 0; k <= 13; ++k) {
        std::string member = "{}";
        if (k == 0) {
            // The same 7 as in the file name STAGE_7.txt and in the number both tests pass to
            // StageFile::load.
            member = "7";
        } else if (k == 12) {
            member = R"({"1": 900, "2": 190, "3": -1})";
        } else if (k == 13) {
            member = R"({"0": {"1": 0, "2": true, "3": 0, "4": 0, "6": 0, "8": 0, "9": 0}})";
        }
        // Comes after the defaults so that a replacement wins over them too: goalFarAway swaps out
        // the whole of member 12, not just its "1".
        if (std::to_string(k) == key) {
            member = value;
        }
        text += (k == 0 ? "\"" : ",\"") + std::to_string(k) + "\":" + member;
    }
    return text + "}";
}

// One bad file: `text` is its entire content, `error` the entire message expected, compared for
// equality.
struct RejectedStage {
    const char* name;
    std::string text;
    std::string error;
};

void PrintTo(const RejectedStage& c, std::ostream* os) {
    *os << c.name;
}

// A path such as 9/910/0/3 lists the keys from the root down to the bad number. The 9e9 of
// goalFarAway is reported as 8.99999949e+09 because the nearest float is 8999999488. In jsonError,
// byte 8 counts from zero and is the quote that opens "1".
const RejectedStage kRejected[] = {
    {"fireOfTwoBillionFlames",
     stageWith("9", R"({"910": {"0": {"1": 910, "2": 145, "3": 2000000000, "4": 0}}})"),
     "STAGE_7.txt: member 9/910/0/3 is 2000000000; flames in a fire must be 0 to 32"},
    {"rowOfTooManyTriangles",
     stageWith("5", R"({"911": {"0": {"1": 911, "2": 203.5, "3": 1, "4": 1001}}})"),
     "STAGE_7.txt: member 5/911/0/4 is 1001; triangles in a row must be 0 to 15"},
    {"blockGridTooWide",
     stageWith("4", R"({"960": {"0": {"1": 960, "2": 194, "3": 2147483647, "4": 1}}})"),
     "STAGE_7.txt: member 4/960/0/3 is 2147483647; block columns must be 0 to 16"},
    {"blockGridTooHigh", stageWith("4", R"({"960": {"0": {"1": 960, "2": 194, "3": 1, "4": -1}}})"),
     "STAGE_7.txt: member 4/960/0/4 is -1; block rows must be 0 to 24"},
    {"groundTooLong", stageWith("1", R"({"0": {"1": 0, "2": 3e5, "3": 76}})"),
     "STAGE_7.txt: member 1/0/2 is 300000; a width or height must be 0 to 100000"},
    {"goalFarAway", stageWith("12", R"({"1": 9e9, "2": 190, "3": -1})"),
     "STAGE_7.txt: member 12/1 is 8.99999949e+09; a number must be -1000000 to 1000000"},
    {"jsonError", R"({"0": 7 "1": {}})",
     "STAGE_7.txt: JSON error at byte 8: missing a comma or '}'"},
    {"arrayRoot", "[]", "STAGE_7.txt: JSON root is an array, not an object"},
};

class StageFileRejection : public testing::TestWithParam<RejectedStage> {};

TEST_P(StageFileRejection, IsRefusedWithItsMessage) {
    TemporaryFolder folder;
    const std::string path = (folder.path() / "STAGE_7.txt").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(path, std::ios::binary) << GetParam().text;
    setLogQuiet(true);
    StageFile stage;
    std::string error;
    // EXPECT rather than ASSERT: a failure here still reaches the line that turns the log back on.
    EXPECT_FALSE(StageFile::load(path, 7, stage, error));
    setLogQuiet(false);
    EXPECT_EQ(error, GetParam().error);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, StageFileRejection, testing::ValuesIn(kRejected),
                         [](const auto& p) { return std::string(p.param.name); });

// The control for the cases above: since the unaltered stage loads, a refusal there comes from the
// replaced member.
TEST(StageFileRejectionTest, TheSmallStageItselfLoads) {
    TemporaryFolder folder;
    const std::string path = (folder.path() / "STAGE_7.txt").string();
    std::ofstream(path, std::ios::binary) << stageWith();
    StageFile stage;
    std::string error;
    EXPECT_TRUE(StageFile::load(path, 7, stage, error)) << error;
}

}  // namespace
