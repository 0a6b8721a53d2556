/*
 * Saves built runs through an archive in real temporary folders and checks which files remain,
 * which run stands as the best of its stage and mode, and what a failed save reports. What was
 * saved is read back from disk with RunRecord::load, so the archive and the record format are
 * exercised together. Within a test the saves build on each other: later expectations rest on the
 * files that earlier saves left behind. The ordering of two runs is also checked without any
 * files, by a table of pairs handed to isBetter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Classes/Game/Manager/RunArchive.h"
#include "Engine/Base/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

// The press is at 0.5 and the release at half of seconds, so seconds must be at least 1 to keep
// the touches in time order. With 1.0 both fall at 0.5; with 10.0 the release comes at 5.0.
RunRecord makeRun(int stage, int mode, bool cleared, float distance, double seconds,
                  int startArea = 0) {
    RunRecord run;
    run.gameVersion = RunRecord::currentGameVersion();
    run.stage = stage;
    run.mode = mode;
    run.startArea = startArea;
    // 64 characters is the length of a SHA-256 written in hex, and 'b' is a hex digit, so the
    // record can be read back.
    run.stageSha256 = std::string(64, 'b');
    run.cleared = cleared;
    run.distance = distance;
    run.seconds = seconds;
    run.touches.events().push_back(TouchEvent::controller(0.5, true));
    run.touches.events().push_back(TouchEvent::controller(seconds / 2.0, false));
    return run;
}

// A directory iterator gives no fixed order; the set sorts the names, so a test can compare the
// whole folder with one expected set.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// An unreadable best gives -1, a distance no run here has, so the caller's comparison fails as
// well instead of reading an empty optional. An ASSERT would not compile here, as it returns
// nothing from a function that must return a float.
float bestDistance(const RunArchive& archive, int stage, int mode) {
    std::string error;
    const std::optional<RunRecord> best = RunRecord::load(archive.bestRunPath(stage, mode), error);
    EXPECT_TRUE(best.has_value()) << error;
    return best ? best->distance : -1.0f;
}

TEST(RunArchiveTest, KeepsTheLastTwentyAndPrunesTheRest) {
    TemporaryFolder data;
    RunArchive archive(data.str());
    std::string error;
    // A temporary of a writer that died, and a file of another name, both there before.
    fs::create_directories(archive.folder());
    // The unnamed stream closes at the end of its statement, so the file is on disk before the
    // first save. This one has to be gone afterwards, while notes.txt has to survive.
    std::ofstream(fs::path(archive.folder()) / "last-000003.run.tmp-99-1") << "half";
    std::ofstream(fs::path(archive.folder()) / "notes.txt") << "mine";
    // Each run's distance equals its place in the sequence, so the distance read back later tells
    // which save a file came from.
    for (int i = 1; i <= 25; ++i) {
        ASSERT_TRUE(archive.save(makeRun(1, 0, false, static_cast<float>(i), 10.0), error))
            << error;
    }
    // The best run has a file of its own beside the twenty: 25 saves less the last 20 drop numbers
    // 1 to 5 and leave 6 to 25.
    std::set<std::string> expected = {"best-stage1-mode0.run", "notes.txt"};
    for (int i = 6; i <= 25; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "last-%06d.run", i);
        expected.insert(name);
    }
    EXPECT_EQ(namesIn(archive.folder()), expected);
    EXPECT_EQ(fs::path(archive.lastRunPath()).filename(), "last-000025.run");
    std::optional<RunRecord> last = RunRecord::load(archive.lastRunPath(), error);
    ASSERT_TRUE(last.has_value()) << error;
    EXPECT_FLOAT_EQ(last->distance, 25.0f);
}

TEST(RunArchiveTest, TheBestRunIsKeptUntilABetterOneComes) {
    TemporaryFolder data;
    RunArchive archive(data.str());
    std::string error;
    ASSERT_TRUE(archive.save(makeRun(2, 1, false, 40.0f, 10.0), error)) << error;
    // Shorter but faster: among failed runs the smaller time does not make up for 30 against 40.
    ASSERT_TRUE(archive.save(makeRun(2, 1, false, 30.0f, 8.0), error)) << error;
    EXPECT_FLOAT_EQ(bestDistance(archive, 2, 1), 40.0f);
    // A continue from an area border is never the best, however far it went.
    ASSERT_TRUE(archive.save(makeRun(2, 1, false, 90.0f, 8.0, 2), error)) << error;
    EXPECT_FLOAT_EQ(bestDistance(archive, 2, 1), 40.0f);
    // One unit further is enough, even though this run took 12 seconds against 10.
    ASSERT_TRUE(archive.save(makeRun(2, 1, false, 41.0f, 12.0), error)) << error;
    EXPECT_FLOAT_EQ(bestDistance(archive, 2, 1), 41.0f);
    // Other stages and modes have bests of their own.
    ASSERT_TRUE(archive.save(makeRun(2, 0, false, 5.0f, 2.0), error)) << error;
    EXPECT_FLOAT_EQ(bestDistance(archive, 2, 1), 41.0f);
    EXPECT_FLOAT_EQ(bestDistance(archive, 2, 0), 5.0f);
    // A broken best is replaced by the next run.
    std::ofstream(archive.bestRunPath(2, 0), std::ios::trunc) << "plovantis-run 1\nstage";
    // Distance 1 is less than the 5 saved before, so this run becomes the best only because the
    // unreadable file does not count as one.
    ASSERT_TRUE(archive.save(makeRun(2, 0, false, 1.0f, 2.0), error)) << error;
    EXPECT_FLOAT_EQ(bestDistance(archive, 2, 0), 1.0f);
}

struct BetterCase {
    const char* name;
    RunRecord candidate;
    RunRecord kept;
    bool better;
};

// Without this operator gtest would print a failing parameter as raw bytes.
std::ostream& operator<<(std::ostream& os, const BetterCase& c) {
    return os << c.name;
}

class RunArchiveBetter : public ::testing::TestWithParam<BetterCase> {};

TEST_P(RunArchiveBetter, OrdersRuns) {
    EXPECT_EQ(RunArchive::isBetter(GetParam().candidate, GetParam().kept), GetParam().better);
}

// A clear beats a failure whatever the times. Between two clears the shorter time decides, 80
// against 90; between two failures the greater distance does, 50 against 40. A tie leaves the kept
// run in place: at 40 against 40 a time of 9 seconds against 30 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunArchiveBetter,
    ::testing::Values(BetterCase{"ClearBeatsAFailure", makeRun(1, 0, true, 100.0f, 90.0),
                                 makeRun(1, 0, false, 99.0f, 20.0), true},
                      BetterCase{"FailureNeverBeatsAClear", makeRun(1, 0, false, 99.0f, 20.0),
                                 makeRun(1, 0, true, 100.0f, 90.0), false},
                      BetterCase{"FasterClearWins", makeRun(1, 0, true, 100.0f, 80.0),
                                 makeRun(1, 0, true, 100.0f, 90.0), true},
                      BetterCase{"SlowerClearLoses", makeRun(1, 0, true, 100.0f, 95.0),
                                 makeRun(1, 0, true, 100.0f, 90.0), false},
                      BetterCase{"FurtherFailureWins", makeRun(1, 0, false, 50.0f, 9.0),
                                 makeRun(1, 0, false, 40.0f, 30.0), true},
                      BetterCase{"EqualClearKeepsTheOld", makeRun(1, 0, true, 100.0f, 90.0),
                                 makeRun(1, 0, true, 100.0f, 90.0), false},
                      BetterCase{"TieKeepsTheOld", makeRun(1, 0, false, 40.0f, 9.0),
                                 makeRun(1, 0, false, 40.0f, 30.0), false}));

TEST(RunArchiveTest, AFolderThatCannotBeWrittenIsOneMessageAndKeepsNothingHalfWritten) {
    TemporaryFolder data;
    std::string error;
    // "runs" is a file.
    std::ofstream(data.path() / "runs") << "in the way";
    EXPECT_FALSE(RunArchive(data.str()).save(makeRun(1, 0, false, 3.0f, 1.0), error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
    EXPECT_NE(error.find("a file of that name is in the way"), std::string::npos) << error;
    // "runs" is a folder nobody may make files in (a link to /proc refuses even root).
    TemporaryFolder other;
    fs::create_directory_symlink("/proc", other.path() / "runs");
    // The folder already exists through the link, so this save gets past the first case's error
    // and fails at the file itself. The message must name the final file, not a temporary one.
    EXPECT_FALSE(RunArchive(other.str()).save(makeRun(1, 0, false, 3.0f, 1.0), error));
    EXPECT_NE(error.find("cannot write " + (other.path() / "runs" / "last-000001.run").string()),
              std::string::npos)
        << error;
}

TEST(RunArchiveTest, ARunTooLargeForItsFileIsRefused) {
    TemporaryFolder data;
    RunRecord run = makeRun(1, 0, false, 3.0f, 1.0);
    for (int i = 0; i < 80000; ++i) {
        // The times run from 1.0 to 40000.5, after the release at 0.5 that makeRun left, and
        // presses alternate with releases. The touches are therefore in order, and only their
        // number is too much.
        run.touches.events().push_back(TouchEvent::controller(1.0 + 0.5 * i, i % 2 == 0));
    }
    std::string error;
    EXPECT_FALSE(RunArchive(data.str()).save(run, error));
    EXPECT_NE(error.find("more than a run file may have"), std::string::npos) << error;
    // The size is refused before anything is made on disk, so not even the folder appears.
    EXPECT_FALSE(fs::exists(data.path() / "runs"));
}

}  // namespace
