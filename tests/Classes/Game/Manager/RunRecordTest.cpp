/*
 * Checks the text form of a run record in both directions and the errors given for text or files
 * that cannot be read. One well-formed text is the base: it is parsed and written back unchanged,
 * and nearly all the broken cases are made from it by a single edit or cut. Files on disk are used
 * just for what parsing a string cannot show, namely the size limit, missing paths, folders and
 * the hash of a stage file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Classes/Game/Manager/RunRecord.h"
#include "Engine/Base/TemporaryFolder.h"

namespace {

// Lowercase hex of full SHA-256 length, so the hash line is accepted until a case spoils it.
const std::string kSha(64, 'a');

// A well-formed file of two touches; the cases below break one thing of it.
std::string goodText() {
    return "plovantis-run 1\n"
           "game-version 0.1.0\n"
           "stage 3\n"
           "mode 1\n"
           "start-area 0\n"
           "stage-sha256 " +
           kSha +
           "\n"
           "outcome killed\n"
           "distance 45.500000\n"
           "seconds 12.250000\n"
           "touches 2\n"
           "0.508333 down 246.5 106\n"
           "0.700000 up 246.5 106\n"
           "end\n";
}

// Changes the first match only. The searched text must occur in goodText: otherwise find gives
// npos and replace throws std::out_of_range, so a case cannot silently test the unbroken text.
std::string replaced(const std::string& what, const std::string& with) {
    std::string text = goodText();
    text.replace(text.find(what), what.size(), with);
    return text;
}

TEST(RunRecordTest, ReadsWhatItWrites) {
    std::string error;
    const std::optional<RunRecord> run = RunRecord::parse(goodText(), error);
    ASSERT_TRUE(run.has_value()) << error;
    EXPECT_EQ(run->gameVersion, "0.1.0");
    EXPECT_EQ(run->stage, 3);
    EXPECT_EQ(run->mode, 1);
    EXPECT_EQ(run->startArea, 0);
    EXPECT_EQ(run->stageSha256, kSha);
    EXPECT_FALSE(run->cleared);
    EXPECT_FLOAT_EQ(run->distance, 45.5f);
    EXPECT_DOUBLE_EQ(run->seconds, 12.25);
    ASSERT_EQ(run->touches.events().size(), 2u);
    EXPECT_TRUE(run->touches.events()[0].down);
    EXPECT_TRUE(run->touches.events()[0].hasPosition);
    EXPECT_FALSE(run->touches.events()[1].down);
    // Comparing the text also covers what the field checks above leave out, such as the times and
    // positions of the touches.
    EXPECT_EQ(run->toText(), goodText());
}

struct BrokenCase {
    const char* name;
    std::string text;
    const char* message;  // a part of the one error
};

std::ostream& operator<<(std::ostream& os, const BrokenCase& c) {
    return os << c.name;
}

class RunRecordBroken : public ::testing::TestWithParam<BrokenCase> {};

// Only a part of the message is compared, so the wording around it may change without touching the
// table.
TEST_P(RunRecordBroken, IsRefusedWithOneMessageNamingTheFault) {
    std::string error;
    EXPECT_FALSE(RunRecord::parse(GetParam().text, error).has_value());
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunRecordBroken,
    ::testing::Values(
        BrokenCase{"Empty", "", "is not a run file: its first line is missing"},
        BrokenCase{"WrongFormatLine", replaced("plovantis-run 1", "plovantis-run 2"),
                   "is not a run file: its first line is \"plovantis-run 2\""},
        BrokenCase{"TouchScriptInstead", "0.5 down\n0.7 up\n", "is not a run file"},
        BrokenCase{"TruncatedInTheHeader", goodText().substr(0, goodText().find("outcome")),
                   "is truncated: it ends before the line \"outcome ...\""},
        BrokenCase{"TruncatedInTheTouches", goodText().substr(0, goodText().find("0.700000")),
                   "is truncated: it holds 1 lines after the header of 2 touches"},
        BrokenCase{"TruncatedWithoutTheLastBreak", goodText().substr(0, goodText().size() - 1),
                   "line 13: the line \"end\" has no line break"},
        BrokenCase{"Huge", std::string(RunRecord::kMaxBytes + 1, '#'), "bytes, more than a run"},
        BrokenCase{"UnknownStage", replaced("stage 3", "stage 99"),
                   "line 3: \"99\" is not a stage (1 to 8)"},
        BrokenCase{"UnknownMode", replaced("mode 1", "mode 2"),
                   "line 4: \"2\" is not a mode (0 normal, 1 Extreme)"},
        BrokenCase{"BadArea", replaced("start-area 0", "start-area -1"),
                   "line 5: \"-1\" is not an area border"},
        BrokenCase{"BadHash", replaced(kSha, kSha.substr(1) + "G"), "line 6:"},
        BrokenCase{"BadOutcome", replaced("outcome killed", "outcome won"),
                   "line 7: \"won\" is not an outcome"},
        BrokenCase{"BadDistance", replaced("distance 45.500000", "distance 101"),
                   "line 8: \"101\" is not a distance"},
        BrokenCase{"NotANumber", replaced("seconds 12.250000", "seconds 12s"),
                   "line 9: \"12s\" is not a run time"},
        BrokenCase{"BadCount", replaced("touches 2", "touches two"),
                   "line 10: \"two\" is not a count of touches"},
        BrokenCase{"ItemsOutOfOrder", replaced("mode 1\nstart-area 0", "start-area 0\nmode 1"),
                   "line 4: expected \"mode <value>\""},
        BrokenCase{"MoreTouchesThanCounted", replaced("touches 2", "touches 1"),
                   "line 12: expected \"end\" after 1 touches"},
        BrokenCase{"BadTouch", replaced("0.700000 up", "0.700000 sideways"),
                   "line 12: \"sideways\" is neither down nor up"},
        BrokenCase{"TouchesGoingBack", replaced("0.700000 up", "0.100000 up"),
                   "line 12: time 0.100000 is earlier"},
        BrokenCase{"TextAfterTheEnd", goodText() + "more\n", "line 14: text after the line"}));

TEST(RunRecordTest, LoadRefusesALargeFileBeforeReadingIt) {
    TemporaryFolder folder;
    const std::string path = (folder.path() / "huge.run").string();
    {
        // The inner block closes the stream, so everything is flushed before load looks at the
        // size.
        std::ofstream out(path, std::ios::binary);
        out << goodText();
        // 2 MiB is 2097152 bytes, and the few hundred bytes of goodText before it leave the
        // leading digits 2097 as they are, which is what the message is searched for.
        out << std::string(2u << 20, '#');
    }
    std::string error;
    EXPECT_FALSE(RunRecord::load(path, error).has_value());
    EXPECT_NE(error.find("is 2097"), std::string::npos) << error;
    EXPECT_FALSE(RunRecord::load((folder.path() / "none.run").string(), error).has_value());
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
    // The folder's own path exists but cannot be read as a run, so it needs a message other than
    // the one for a missing file.
    EXPECT_FALSE(RunRecord::load(folder.str(), error).has_value());
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(RunRecordTest, StageFileHashIsTheFilesSha256) {
    TemporaryFolder folder;
    const std::string path = (folder.path() / "stage.txt").string();
    {
        std::ofstream out(path, std::ios::binary);
        // "abc" is the well-known SHA-256 test input. It is written in binary and without a line
        // break, since one more byte would give another hash.
        out << "abc";
    }
    EXPECT_EQ(RunRecord::stageFileSha256(1, path),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A missing file gives no value rather than the hash of empty content.
    EXPECT_FALSE(RunRecord::stageFileSha256(1, path + ".missing").has_value());
}

}  // namespace
