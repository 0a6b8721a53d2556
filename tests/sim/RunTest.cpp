// Whole runs of a fixture stage through the run simulation, with recording delegates.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SettingsStore.h"
#include "tests/support/Recorders.h"
#include "tools/sim/SimRunner.h"

namespace {

const std::string kFixtures = PLOVANTIS_TEST_FIXTURES;

// The tour: opening area with a pit, a spike, a spring, a bar, a scaffold, a block and one of
// every hazard; a multi-jump area from the border at 2700; a fly area from the border at 4300;
// the goal at 5500.
constexpr float kFirstBorder = 2700.0f;
constexpr float kSecondBorder = 4300.0f;

// A script that fails to load is reported through EXPECT, because gtest's ASSERT macros need a
// function that returns void. The caller then gets an empty script and its test runs on, so later
// failures may only follow from this one.
TouchScript script(const std::string& name) {
    std::string error;
    std::optional<TouchScript> s = TouchScript::load(kFixtures + "/" + name, error);
    EXPECT_TRUE(s.has_value()) << name << ": " << error;
    return s ? *s : TouchScript{};
}

class RunTest : public ::testing::Test {
  protected:
    // The folder carries the running test's name, so different tests can run in parallel processes
    // without sharing saved progress. Leftovers of an aborted run are removed first, since an old
    // best record would change what newBest and getBestRecord give. Both steps have to come before
    // a run starts.
    void SetUp() override {
        setLogQuiet(true);
        folder_ = std::filesystem::temp_directory_path() /
                  ("plovantis-run-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        SettingsStore::getInstance().setDataFolder(folder_.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        setLogQuiet(false);
    }

    SimOptions tour(const std::string& touches, int mode = 0) {
        SimOptions options;
        options.stage = 9;
        options.stageFile = kFixtures + "/tour.txt";
        options.mode = mode;
        if (!touches.empty()) {
            options.touches = script(touches);
        }
        return options;
    }

    std::filesystem::path folder_;
};

// What a run went through, frame by frame.
struct Observed {
    std::vector<std::vector<int>> switchingStatuses;  // one list per border crossed
    std::vector<int> endingStatuses;
    std::vector<std::pair<int, float>> actionChanges;  // new action type, runner front x
    int framesInStartingMovie = 0;
};

// The hooks hold bare pointers to the recorders and a reference to seen, so the caller must keep
// all four alive until the run is over. The lambda carries its own lastAction and inSwitch from
// frame to frame, which is why it is mutable and why each run needs a fresh call.
SimHooks observe(Observed& seen, RecordingPresentation& presentation, RecordingObjects& objects,
                 RecordingBack& back) {
    SimHooks hooks;
    hooks.presentation = &presentation;
    hooks.objects = &objects;
    hooks.back = &back;
    hooks.afterFrame = [&seen, lastAction = 0, inSwitch = false](int, double,
                                                                 const DataManager& m) mutable {
        const PlayerData& p = *m.getPlayer();
        if (p.actionType != lastAction) {
            seen.actionChanges.emplace_back(p.actionType, p.positionX + p.bodyFront);
            lastAction = p.actionType;
        }
        const bool switching = m.getIsInMovie() && m.getMovieType() == 2;
        // The first switching frame opens a list, so the back() calls below have one to look at.
        // Only a changed status is added: frames with 0, 0, 1, 1, 2 give 0, 1, 2. A frame outside
        // the movie resets inSwitch, and the next border gets a new list.
        if (switching && !inSwitch) {
            seen.switchingStatuses.emplace_back();
        }
        inSwitch = switching;
        if (switching && (seen.switchingStatuses.back().empty() ||
                          seen.switchingStatuses.back().back() != m.getMovieStatus())) {
            seen.switchingStatuses.back().push_back(m.getMovieStatus());
        }
        if (m.getMovieType() == 1 &&
            (seen.endingStatuses.empty() || seen.endingStatuses.back() != m.getMovieStatus())) {
            seen.endingStatuses.push_back(m.getMovieStatus());
        }
        if (m.getIsInMovie() && m.getMovieType() == 0) {
            ++seen.framesInStartingMovie;
        }
    };
    return hooks;
}

TEST_F(RunTest, TheTourIsClearedThroughBothBordersAndTheEnding) {
    Observed seen;
    RecordingPresentation presentation(nullptr);
    RecordingObjects objects;
    RecordingBack back;
    const RunSummary s =
        SimRunner::run(tour("tour.touches"), observe(seen, presentation, objects, back));

    ASSERT_EQ(s.outcome, RunSummary::Outcome::Cleared);
    EXPECT_EQ(presentation.count("reachPlayerGoal"), 1);
    EXPECT_EQ(presentation.count("killPlayer"), 0);
    EXPECT_TRUE(presentation.damageEffects.empty());

    const std::vector<int> everyStatus{0, 1, 2, 3, 4, 5, 6};
    ASSERT_EQ(seen.switchingStatuses.size(), 2u);
    EXPECT_EQ(seen.switchingStatuses[0], everyStatus);
    EXPECT_EQ(seen.switchingStatuses[1], everyStatus);
    // The goal pose's report (status 5) ends the run before another update: the ending reaches
    // status 6 inside that report, which is the one reachPlayerGoal above.
    EXPECT_EQ(seen.endingStatuses, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // The touch meaning changes as the runner's front passes each border.
    ASSERT_EQ(seen.actionChanges.size(), 2u);
    EXPECT_EQ(seen.actionChanges[0].first, 1);
    EXPECT_GT(seen.actionChanges[0].second, kFirstBorder);
    // The hook reads the position after the frame that changed the type, so the front is already a
    // little past the border; 4 units bounds that overshoot.
    EXPECT_LT(seen.actionChanges[0].second, kFirstBorder + 4.0f);
    EXPECT_EQ(seen.actionChanges[1].first, 2);
    EXPECT_GT(seen.actionChanges[1].second, kSecondBorder);
    EXPECT_LT(seen.actionChanges[1].second, kSecondBorder + 4.0f);
    EXPECT_EQ(presentation.switchTexts, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(back.nextLayers, (std::vector<int>{1, 2}));

    // Each pipe crossing asks for jump, descent and ascent; the ending for walk, stay, goal.
    std::vector<std::string> moves;
    for (const std::string& c : presentation.calls) {
        // With position 0, rfind matches only at the start of the call. The prefix has 11
        // characters, so "movePlayer:3" leaves "3", and the moves keep their order.
        if (c.rfind("movePlayer:", 0) == 0) {
            moves.push_back(c.substr(11));
        }
    }
    EXPECT_EQ(moves, (std::vector<std::string>{"0", "1", "2", "0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(presentation.darkLayers.size(), 1u);
    EXPECT_EQ(objects.count("expandSpring@1300"), 1);
    EXPECT_EQ(objects.count("set:goal@5500"), 1);
    EXPECT_EQ(objects.count("remove:goal@5500"), 0);

    // Areas are counted from 0, so a run from the start that passes two borders ends in area 2 and
    // both numbers agree.
    EXPECT_EQ(RewardManager::getInstance()->getArea(), 2);
    EXPECT_EQ(s.areasPassed, 2);
    EXPECT_TRUE(s.newBest);
    EXPECT_EQ(PrivateUserDefault::getBestRecord(9), static_cast<int>(s.finalX));
    EXPECT_NEAR(presentation.percentages.back(), 100.0f, 1.0f);
}

TEST_F(RunTest, WithoutTouchesTheRunnerFallsIntoTheFirstPit) {
    RecordingPresentation presentation(nullptr);
    SimHooks hooks;
    hooks.presentation = &presentation;
    const RunSummary s = SimRunner::run(tour(""), hooks);
    ASSERT_EQ(s.outcome, RunSummary::Outcome::Killed);
    EXPECT_EQ(presentation.count("killPlayer"), 1);
    ASSERT_EQ(presentation.damageEffects.size(), 1u);
    // The pit line at the runner's x, shifted into the view: the runner is always at 53.
    EXPECT_FLOAT_EQ(presentation.damageEffects[0].x, 53.0f);
    EXPECT_FLOAT_EQ(presentation.damageEffects[0].y, 144.5f);
    ASSERT_TRUE(s.damage.has_value());
    // The summary gives the damage in course coordinates and the effect above is in view
    // coordinates, so the same fall has x 53 there and an x between 700 and 760 here.
    EXPECT_GT(s.damage->x, 700.0f);
    EXPECT_LT(s.damage->x, 760.0f);
    EXPECT_FLOAT_EQ(s.damage->x, s.finalX);
    EXPECT_EQ(PrivateUserDefault::getBestRecord(9), static_cast<int>(s.finalX));
}

TEST_F(RunTest, TheExtremeModeClearsTheTourFaster) {
    const RunSummary normal = SimRunner::run(tour("tour.touches"));
    // Called between the two runs so that the second does not start from the progress the first
    // one saved; the bit-for-bit test relies on the same call.
    SettingsStore::getInstance().setMemoryOnly(true);
    Observed seen;
    RecordingPresentation presentation(nullptr);
    RecordingObjects objects;
    RecordingBack back;
    const RunSummary fast =
        SimRunner::run(tour("tour_mode1.touches", 1), observe(seen, presentation, objects, back));
    ASSERT_EQ(fast.outcome, RunSummary::Outcome::Cleared);
    EXPECT_EQ(fast.areasPassed, 2);
    EXPECT_EQ(seen.switchingStatuses.size(), 2u);
    // The entry walk covers 63 units at 4.5 per frame: it ends in the 14th frame.
    EXPECT_EQ(seen.framesInStartingMovie, 13);
    EXPECT_LT(fast.frames, normal.frames);
    // Touch times before the first border are the normal ones divided by 1.5.
    const TouchScript slow = script("tour.touches");
    const TouchScript quick = script("tour_mode1.touches");
    // Both scripts need at least six events here. A normal time of 3.0 s, for example, has to
    // match an extreme one of 2.0 s to within a millisecond.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(quick.events()[i].time, slow.events()[i].time / 1.5, 1e-3);
    }
}

TEST_F(RunTest, ARestartFromTheFirstBorderReachesTheGoal) {
    SimOptions options = tour("tour_area1.touches");
    options.area = 1;
    RecordingPresentation presentation(nullptr);
    SimHooks hooks;
    hooks.presentation = &presentation;
    int firstMovieType = -1;
    hooks.afterFrame = [&](int frame, double, const DataManager& m) {
        if (frame == 0) {
            firstMovieType = m.getMovieType();
        }
    };
    const RunSummary s = SimRunner::run(options, hooks);
    ASSERT_EQ(s.outcome, RunSummary::Outcome::Cleared);
    EXPECT_EQ(firstMovieType, 2);  // it starts inside the pipe, not with the entry walk
    EXPECT_EQ(presentation.calls.front(), "initBackGrounds:1");
    EXPECT_EQ(RewardManager::getInstance()->getArea(), 2);
    // Only borders crossed during this run count, so one area is passed although the run ends in
    // area 2.
    EXPECT_EQ(s.areasPassed, 1);
    ASSERT_FALSE(presentation.percentages.empty());
    // The runner stays at view x 53, so the course length is the goal's x less 53: 2700 / 5447 *
    // 100 is about 49.57. A restart therefore reports its progress from the border and not from
    // zero.
    EXPECT_NEAR(presentation.percentages.front(), (kFirstBorder) / (5500.0f - 53.0f) * 100.0f,
                1e-3f);
}

// Folds selected state of each frame into one number, so two runs can be compared without storing
// them. Each value is xored in and the result multiplied by an odd constant modulo 2^64. That step
// is reversible, so one differing value followed by equal ones still leaves different hashes.
std::uint64_t hashRun(const SimOptions& options) {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint64_t v) {
        hash ^= v;
        hash *= 1099511628211ull;
    };
    SimHooks hooks;
    hooks.afterFrame = [&](int frame, double, const DataManager& m) {
        const PlayerData& p = *m.getPlayer();
        mix(static_cast<std::uint64_t>(frame));
        for (float v :
             {p.positionX, p.positionY, p.velocityY, p.accelY, m.getScrolled(), m.getTimer()}) {
            // Mixing the bits and not a rounded value makes the smallest drift count; even 0.0 and
            // -0.0 differ here.
            mix(std::bit_cast<std::uint32_t>(v));
        }
        // Two small numbers share one value: type 2 with status 5 gives 205. This stays
        // unambiguous while the status is between 0 and 99, and the next line likewise needs a
        // jump count between 0 and 9.
        mix(static_cast<std::uint64_t>(m.getMovieType() * 100 + m.getMovieStatus()));
        mix(static_cast<std::uint64_t>(p.actionType * 10 + p.jumpCount));
    };
    SimRunner::run(options, hooks);
    return hash;
}

TEST_F(RunTest, TheSameRunTwiceIsTheSameBitForBit) {
    SettingsStore::getInstance().setMemoryOnly(true);
    for (double dt : {1.0 / 60.0, 1.0 / 120.0}) {
        SimOptions options = tour("tour.touches");
        options.dt = dt;
        const std::uint64_t first = hashRun(options);
        SettingsStore::getInstance().setMemoryOnly(true);  // same saved progress both times
        EXPECT_EQ(first, hashRun(options)) << dt;
    }
}

std::string writeStage(const std::filesystem::path& folder, const std::string& name,
                       const std::string& text) {
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the simulation gets its path.
    std::ofstream(path) << text;
    return path;
}

TEST_F(RunTest, AStageWithoutSwitchersPlaysOutOnAnEmptyCourse) {
    SimOptions options;
    options.stageFile = writeStage(folder_, "empty.txt",
                                   R"({"0": 1, "1": {}, "2": {}, "3": {}, "4": {}, "5": {},
                                       "6": {}, "7": {}, "8": {}, "9": {}, "10": {}, "11": {},
                                       "12": {"1": 0, "2": 0, "3": -1}, "13": {}})");
    RecordingPresentation presentation(nullptr);
    SimHooks hooks;
    hooks.presentation = &presentation;
    const RunSummary s = SimRunner::run(options, hooks);
    EXPECT_EQ(s.outcome, RunSummary::Outcome::Killed);  // nothing to stand on
    EXPECT_EQ(presentation.calls.front(), "initBackGrounds:0");
    // The goal is at x 0, so a percentage of the way to it means little. The test asks only that
    // each reported value is neither infinite nor NaN.
    for (float percent : presentation.percentages) {
        EXPECT_TRUE(std::isfinite(percent));
    }
}

TEST_F(RunTest, MissingTheGroundDuringTheEndingApproachEndsTheRun) {
    // The ending begins at x 703 (goal 900); the ground ends at 690, so the runner, which may
    // no longer be touched on, falls while the movie waits for it to land.
    SimOptions options;
    // The first ground is 690 long and the next begins at 1000, so the gap between them takes in
    // the goal at 900.
    options.stageFile = writeStage(folder_, "pit-before-goal.txt",
                                   R"({"0": 1, "1": {"0": {"1": 0, "2": 690, "3": 76},
                                                     "1000": {"1": 1000, "2": 300, "3": 76}},
                                       "2": {}, "3": {}, "4": {}, "5": {}, "6": {}, "7": {},
                                       "8": {}, "9": {}, "10": {}, "11": {},
                                       "12": {"1": 900, "2": 190, "3": -1},
                                       "13": {"0": {"1": 0, "2": 1, "3": 0, "4": 0, "6": 0,
                                                    "8": 0, "9": 0}}})");
    options.maxSeconds = 60.0;
    RecordingPresentation presentation(nullptr);
    SimHooks hooks;
    hooks.presentation = &presentation;
    int movieTypeAtEnd = -1;
    // Overwritten in each frame, so after the run it holds the type seen last. Type 1 shows that
    // the fall came during the ending movie and not before it.
    hooks.afterFrame = [&](int, double, const DataManager& m) {
        movieTypeAtEnd = m.getMovieType();
    };
    const RunSummary s = SimRunner::run(options, hooks);
    ASSERT_EQ(s.outcome, RunSummary::Outcome::Killed);
    EXPECT_EQ(movieTypeAtEnd, 1);
    ASSERT_EQ(presentation.damageEffects.size(), 1u);
    EXPECT_FLOAT_EQ(presentation.damageEffects[0].y, 144.5f);
    ASSERT_TRUE(s.damage.has_value());
    EXPECT_FLOAT_EQ(s.damage->x, s.finalX);
}

}  // namespace
