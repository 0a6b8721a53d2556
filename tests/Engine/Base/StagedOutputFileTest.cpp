/*
 * Checks that output written through a staged file reaches its path only on commit, using real
 * files on disk. The fixture puts a finished trace into a fresh folder; the tests then open a
 * writer on a path, write through its C stream, and compare the path's content and the number of
 * entries in the folder. A parameterised suite covers paths that open refuses, and one test writes
 * to a device. The error string handed to open and commit is either printed when an assertion
 * fails or is itself what is checked.
 */
#include "Engine/Base/StagedOutputFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Engine/Base/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts direct children only, hidden names included, so a temporary left beside the output raises
// the count whatever it is called.
std::size_t entriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class StagedOutputFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An empty path means the folder could not be made. Without this stop, file_ would be the
        // relative name trace.csv and the test would write into the working directory.
        ASSERT_FALSE(folder_.path().empty());
        file_ = folder_.path() / "trace.csv";
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // test opens the path.
        std::ofstream(file_, std::ios::binary) << "another run's complete trace\n";
    }

    TemporaryFolder folder_;
    fs::path file_;
};

// The running copy's file is whole until the second writer has finished: opening does not
// truncate it, and a writer that never commits (refused, failed, killed) leaves it alone.
TEST_F(StagedOutputFileTest, TheFileAtThePathStaysWholeUntilCommit) {
    std::string error;
    {
        auto out = StagedOutputFile::open(file_.string(), error);
        ASSERT_NE(out, nullptr) << error;
        std::fputs("half a trace", out->stream());
        // Pushes the partial text out of the C buffer; without it the next check could pass merely
        // because nothing had been written yet.
        std::fflush(out->stream());
        EXPECT_EQ(readText(file_), "another run's complete trace\n");
    }
    EXPECT_EQ(readText(file_), "another run's complete trace\n");
    // The one entry is trace.csv itself. The uncommitted writer was destroyed at the brace above,
    // so whatever it staged in this folder must be gone by now.
    EXPECT_EQ(entriesIn(folder_.path()), 1u) << "a temporary was left behind";

    auto out = StagedOutputFile::open(file_.string(), error);
    ASSERT_NE(out, nullptr) << error;
    std::fputs("this run's trace\n", out->stream());
    ASSERT_TRUE(out->commit(error)) << error;
    // A successful commit gives up the stream, so a caller has to finish writing before it
    // commits.
    EXPECT_EQ(out->stream(), nullptr);
    EXPECT_EQ(readText(file_), "this run's trace\n");
    EXPECT_EQ(entriesIn(folder_.path()), 1u);
    EXPECT_FALSE(out->commit(error));  // once only
}

TEST_F(StagedOutputFileTest, ANewFileAppearsOnlyAtCommit) {
    const fs::path fresh = folder_.path() / "shot.png";
    std::string error;
    auto out = StagedOutputFile::open(fresh.string(), error);
    ASSERT_NE(out, nullptr) << error;
    std::fputs("picture", out->stream());
    EXPECT_FALSE(fs::exists(fresh));
    ASSERT_TRUE(out->commit(error)) << error;
    EXPECT_EQ(readText(fresh), "picture");
}

// Through a link the target is replaced and the link stays.
TEST_F(StagedOutputFileTest, ALinkIsFollowed) {
    const fs::path link = folder_.path() / "latest.csv";
    fs::create_symlink(file_, link);
    std::string error;
    auto out = StagedOutputFile::open(link.string(), error);
    ASSERT_NE(out, nullptr) << error;
    std::fputs("new", out->stream());
    ASSERT_TRUE(out->commit(error)) << error;
    // is_symlink looks at the link itself, not at its target; a commit that renamed its file over
    // the link would leave a regular file here.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readText(file_), "new");
}

struct RefusedCase {
    const char* name;
    const char* path;  // under the test's folder ("" for the folder itself)
    const char* reason;
};

class StagedOutputFileRefused : public StagedOutputFileTest,
                                public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(StagedOutputFileRefused, OpenNamesTheFileAndTheReason) {
    const fs::path path = folder_.path() / GetParam().path;
    std::string error;
    EXPECT_EQ(StagedOutputFile::open(path.string(), error), nullptr);
    // The message must contain the path exactly as it was passed to open.
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The first reason is the system's own text for ENOENT, so it relies on untranslated messages. The
// name becomes part of the test's name and must be unique, with letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, StagedOutputFileRefused,
    ::testing::Values(RefusedCase{"MissingFolder", "no/such/shot.png", "No such file or directory"},
                      RefusedCase{"AFolder", "", "it is a folder"}),
    [](const ::testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.name); });

// A device is written in place, never replaced by a file; a full one fails at commit with its
// reason.
TEST(StagedOutputFileDevice, AFullDiskIsReportedAndTheDeviceStays) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    std::string error;
    auto out = StagedOutputFile::open("/dev/full", error);
    ASSERT_NE(out, nullptr) << error;
    // /dev/full can be opened but fails writes with ENOSPC. A text this short can sit in the
    // stream's buffer, so the result of fputs proves nothing and commit has to bring the failure
    // to light.
    std::fputs("a picture", out->stream());
    EXPECT_FALSE(out->commit(error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

}  // namespace
