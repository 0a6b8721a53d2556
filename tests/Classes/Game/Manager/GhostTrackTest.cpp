// The ghost's track: the recorded run played headless, one sample per update, equal to the trace
// the simulation writes for the same touches at 60 Hz, and looked up by run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/GhostTrack.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Game/Manager/RunRecord.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "tools/sim/SimRunner.h"

namespace {

const std::string kSource = PLOVANTIS_SOURCE_DIR;

struct Case {
    const char* name;
    const char* stageFile;  // under the sources
    int stage;
    int mode;
    const char* touches;  // under the sources; empty: no touch (the runner falls in a pit)
};

std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

RunRecord recordOf(const Case& c) {
    RunRecord run;
    run.stage = c.stage;
    run.mode = c.mode;
    run.seconds = 300.0;
    if (*c.touches != '\0') {
        std::string error;
        std::optional<TouchScript> script = TouchScript::load(kSource + "/" + c.touches, error);
        EXPECT_TRUE(script.has_value()) << c.touches << ": " << error;
        if (script) {
            run.touches = *script;
        }
    }
    return run;
}

class GhostTrackTest : public testing::Test {
  protected:
    void SetUp() override {
        setLogQuiet(true);
        folder_ = std::filesystem::temp_directory_path() /
                  ("plovantis-ghost-" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        SettingsStore::getInstance().setDataFolder(folder_.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        setLogQuiet(false);
    }
    std::filesystem::path folder_;
};

class GhostTrackTrace : public GhostTrackTest, public testing::WithParamInterface<Case> {};

// Same run time, same x and y: every update of the simulated run, at the time its trace line
// carries, is the ghost's sample; between two updates the ghost stays at the earlier one.
TEST_P(GhostTrackTrace, EverySampleIsTheRunsTraceAtTheSameTime) {
    const Case c = GetParam();
    const RunRecord run = recordOf(c);
    GhostTrack ghost;
    std::string error;
    ASSERT_TRUE(ghost.build(run, kSource + "/" + c.stageFile, error)) << error;

    struct Line {
        double time;
        float x;
        float y;
    };
    std::vector<Line> trace;
    SimOptions options;
    options.stage = c.stage;
    options.stageFile = kSource + "/" + c.stageFile;
    options.mode = c.mode;
    options.displayHz = GhostTrack::kFrameHz;
    options.touches = run.touches;
    SimHooks hooks;
    hooks.afterFrame = [&trace](int, double time, const DataManager& m) {
        trace.push_back({time, m.getPlayer()->positionX, m.getPlayer()->positionY});
    };
    RewardManager::getInstance()->initData(c.stage, c.mode);
    const RunSummary summary = SimRunner::run(options, hooks);
    ASSERT_NE(summary.outcome, RunSummary::Outcome::Timeout);

    ASSERT_EQ(ghost.size(), trace.size());
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const GhostTrack::Sample* at = ghost.at(trace[i].time);
        ASSERT_NE(at, nullptr) << "update " << i;
        ASSERT_EQ(at->time, trace[i].time) << "update " << i;
        ASSERT_EQ(at->x, trace[i].x) << "update " << i << " at " << trace[i].time << " s";
        ASSERT_EQ(at->y, trace[i].y) << "update " << i << " at " << trace[i].time << " s";
        if (i + 1 < trace.size()) {
            const double between = (trace[i].time + trace[i + 1].time) / 2.0;
            ASSERT_EQ(ghost.at(between), at) << "between updates " << i << " and " << i + 1;
        }
    }
    EXPECT_EQ(ghost.at(-0.001), nullptr);  // before the run started
    EXPECT_FALSE(ghost.hasEnded(trace.back().time));
    EXPECT_TRUE(ghost.hasEnded(trace.back().time + 1.0 / GhostTrack::kFrameHz));
    EXPECT_EQ(ghost.at(trace.back().time + 10.0), &ghost.samples().back())
        << "after its end the ghost stands where the run ended";
}

const Case kCases[] = {
    {"Stage1Cleared", "assets/stages/STAGE_1.txt", 1, 0,
     "assets/stages/replays/STAGE_1_mode0.touches"},
    {"Stage5ExtremeCleared", "assets/stages/STAGE_5.txt", 5, 1,
     "assets/stages/replays/STAGE_5_mode1.touches"},
    {"TourKilledInThePit", "tests/sim/fixtures/tour.txt", 9, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Runs, GhostTrackTrace, testing::ValuesIn(kCases), caseName);

// The ghost's simulation leaves the run being played as it was: the borders it passed and its
// missing new best are not the player's.
TEST_F(GhostTrackTest, LeavesTheRunWideFactsAsTheyWere) {
    RewardManager::getInstance()->initData(1, 0);
    RewardManager::getInstance()->setArea(0);
    RewardManager::getInstance()->setIsBestRecord(true);
    GhostTrack ghost;
    std::string error;
    ASSERT_TRUE(ghost.build(recordOf(kCases[0]), kSource + "/" + kCases[0].stageFile, error));
    EXPECT_EQ(RewardManager::getInstance()->getArea(), 0);
    EXPECT_TRUE(RewardManager::getInstance()->getIsBestRecord());
    // Reading the saved best distance opens the store (its lock file); nothing is written.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
        EXPECT_EQ(entry.path().filename(), "settings.lock")
            << "the ghost's run wrote " << entry.path();
    }
}

TEST_F(GhostTrackTest, RefusesRunsItCannotFollow) {
    struct Refusal {
        const char* what;
        int startArea;
        int mode;
        const char* stageFile;
        const char* message;
    };
    const Refusal refusals[] = {
        {"a continue", 2, 0, "assets/stages/STAGE_1.txt", "area border 2"},
        {"no such mode", 0, 7, "assets/stages/STAGE_1.txt", "mode 7"},
        {"no stage file", 0, 0, "assets/stages/STAGE_404.txt", "could not be loaded"},
    };
    for (const Refusal& r : refusals) {
        RunRecord run = recordOf(kCases[0]);
        run.startArea = r.startArea;
        run.mode = r.mode;
        GhostTrack ghost;
        std::string error;
        EXPECT_FALSE(ghost.build(run, kSource + "/" + r.stageFile, error)) << r.what;
        EXPECT_NE(error.find(r.message), std::string::npos) << r.what << ": " << error;
        EXPECT_TRUE(ghost.empty()) << r.what;
        EXPECT_EQ(ghost.at(1.0), nullptr) << r.what;
    }
}

}  // namespace
