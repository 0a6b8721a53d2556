// The ghost of the best run on the game screen: in every frame of play it stands where the
// kept best run's runner was at the same run time (that run's trace, as the simulation writes
// it), it changes nothing of the run being played, and without a usable best run there is none.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/Player/GhostRunnerSprite.h"
#include "Classes/Game/Layers/ReplaySession.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/RewardManager.h"
#include "Classes/Game/Manager/RunTrace.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Base/TemporaryFolder.h"
#include "Engine/Scene/Director.h"
#include "tests/support/BestRunFile.h"
#include "tests/support/FileContents.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StoredReplay.h"
#include "tools/sim/SimRunner.h"

namespace {

struct TraceLine {
    double time;
    float x;
    float y;
};

// The best run's trace as the simulation writes it at 60 Hz, from fresh progress.
std::vector<TraceLine> simulatedTrace(int stage, int mode, const TouchScript& touches) {
    TemporaryFolder simData;
    const std::string gameData = SettingsStore::getInstance().getDataFolder();
    SettingsStore::getInstance().setDataFolder(simData.str());
    std::vector<TraceLine> lines;
    SimOptions options;
    options.stage = stage;
    options.mode = mode;
    options.displayHz = 60.0;
    options.touches = touches;
    SimHooks hooks;
    hooks.afterFrame = [&lines](int, double time, const DataManager& m) {
        lines.push_back({time, m.getPlayer()->positionX, m.getPlayer()->positionY});
    };
    SimRunner::run(options, hooks);
    SettingsStore::getInstance().setDataFolder(gameData);
    return lines;
}

// The trace line of the last update whose frame started at or before `time`.
const TraceLine* lineAt(const std::vector<TraceLine>& trace, double time) {
    const TraceLine* found = nullptr;
    for (const TraceLine& line : trace) {
        if (line.time > time + 1e-6) {
            break;
        }
        found = &line;
    }
    return found;
}

class GhostOfBest : public game::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("main_gameimage.plist");
    }

    // Plays `script` on the game screen at `hz` until the run ends; `afterFrame` after every
    // display frame of the run, with the start of that frame on the run clock.
    template <typename AfterFrame>
    GameLayer* play(int stage, int mode, const TouchScript& script, int hz, RunTrace* trace,
                    AfterFrame afterFrame) {
        RewardManager::getInstance()->initData(stage, mode);
        pe::Director& director = pe::Director::getInstance();
        director.replaceScene(mode == 0 ? GameScene::createScene(mode, stage, false, 0)
                                        : ExtremeGameScene::createScene(mode, stage, false, 0));
        ScriptedInput input(script, ScriptedInput::Clock::Run);
        input.setStartsRuns(true);
        const float frameTime = static_cast<float>(1.0 / hz);
        GameLayer* game = nullptr;
        double clock = 0.0;
        for (int frame = 0; frame < hz * 200; ++frame) {
            input.beforeFrame(clock);
            GameLayer* before = ScriptedInput::runningGameLayer();
            const bool stepping = before != nullptr && before->getIsUpdating();
            const double runTime = stepping ? before->getRunClock() : 0.0;
            director.mainLoop(frameTime);
            clock += frameTime;
            if (game == nullptr && (game = ScriptedInput::runningGameLayer()) != nullptr &&
                trace != nullptr) {
                game->setTrace(trace);
            }
            if (stepping && game == before && !game->getIsRunOver()) {
                afterFrame(*game, runTime);
            }
            if (game != nullptr && game->getIsRunOver()) {
                break;
            }
        }
        return game;
    }
};

struct FollowCase {
    const char* name;
    int hz;
    bool playedTouches;  // false: the played run has no touch (it falls behind at once)
};

std::string followName(const testing::TestParamInfo<FollowCase>& info) {
    return info.param.name;
}

class GhostFollows : public GhostOfBest, public testing::WithParamInterface<FollowCase> {};

TEST_P(GhostFollows, InEveryFrameWhereTheBestRunWasAtTheSameRunTime) {
    const FollowCase c = GetParam();
    const TouchScript best = game::test::storedReplay(1, 0);
    const std::vector<TraceLine> bestTrace = simulatedTrace(1, 0, best);
    ASSERT_GT(bestTrace.size(), 1000u);
    game::test::writeBestRun(dataFolder(), game::test::bestRunOf(1, 0, best, 300.0));
    PrivateUserDefault::setGhostOfBest(true);

    int checked = 0;
    std::vector<std::string> failures;
    GameLayer* game =
        play(1, 0, c.playedTouches ? best : TouchScript(), c.hz, nullptr,
             [&](GameLayer& layer, double runTime) {
                 const auto* ghost = layer.getChildByTag<GhostRunnerSprite>(GameLayer::kGhostTag);
                 const TraceLine* line = lineAt(bestTrace, runTime);
                 if (ghost == nullptr || line == nullptr) {
                     failures.push_back("no ghost or no line at " + std::to_string(runTime));
                     return;
                 }
                 const float scrolled = layer.getManager()->getScrolled();
                 if (!ghost->isVisible() || ghost->getPositionX() != line->x - scrolled ||
                     ghost->getPositionY() != line->y) {
                     failures.push_back("at " + std::to_string(runTime) + " s the ghost is at " +
                                        std::to_string(ghost->getPositionX() + scrolled) + ", " +
                                        std::to_string(ghost->getPositionY()) +
                                        " (course), the best run at " + std::to_string(line->x) +
                                        ", " + std::to_string(line->y));
                 }
                 ++checked;
             });
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->getGhostTrack().empty());
    EXPECT_EQ(game->getGhostTrack().size(), bestTrace.size());
    EXPECT_GT(checked, c.playedTouches ? 60 * 30 : 30);
    for (std::size_t i = 0; i < failures.size() && i < 5; ++i) {
        ADD_FAILURE() << failures[i];
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " frames wrong";
}

INSTANTIATE_TEST_SUITE_P(Runs, GhostFollows,
                         testing::Values(FollowCase{"SameRunAt60", 60, true},
                                         FollowCase{"SameRunAt120", 120, true},
                                         FollowCase{"FallingRunAt120", 120, false}),
                         followName);

// The ghost only shows: the run's trace with it is the trace without it, byte for byte, and the
// run's outcome the same. Stage 2 in the Extreme mode (pipes, the scroll weight) at 120 Hz; the
// best run is a different run (the stage's replay) from the one played (the same replay).
TEST_F(GhostOfBest, TheRunsTraceIsTheSameWithTheGhostOnAndOff) {
    const TouchScript replay = game::test::storedReplay(2, 1);
    std::string traces[2];
    for (int on = 0; on <= 1; ++on) {
        game::test::writeBestRun(dataFolder(), game::test::bestRunOf(2, 1, replay, 300.0));
        PrivateUserDefault::setGhostOfBest(on == 1);
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        RunTrace trace(file);
        trace.writeHeader();
        GameLayer* game = play(2, 1, replay, 120, &trace, [](GameLayer&, double) {});
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getGhostTrack().empty(), on == 0);
        EXPECT_EQ(game->getRunSummary().outcome, RunSummary::Outcome::Cleared);
        traces[on] = game::test::fileContents(file);
        std::fclose(file);
    }
    EXPECT_GT(traces[0].size(), 10000u);
    EXPECT_TRUE(traces[0] == traces[1]) << "the ghost changed the run's trace";
}

// No best run, a broken one, one of another stage file, or the ghost off: no ghost, no crash, and
// for a file that cannot be followed one log line saying why.
TEST_F(GhostOfBest, NoGhostWithoutAUsableBestRun) {
    struct Case {
        const char* what;
        bool ghostOn;
        bool file;
        std::string text;  // replaces the run's text when not empty
        bool otherHash;
        const char* logged;  // nullptr: nothing logged about the ghost
    };
    const Case cases[] = {
        {"the ghost off", false, true, "", false, nullptr},
        {"no best run", true, false, "", false, nullptr},
        {"a truncated file", true, true, "plovantis-run 1\ngame-version 0.1.0\nstage 1\n", false,
         "no ghost of the best run"},
        {"not a run file", true, true, "hello\n", false, "no ghost of the best run"},
        {"another stage file", true, true, "", true, "another stage file"},
    };
    const TouchScript replay = game::test::storedReplay(1, 0);
    for (const Case& c : cases) {
        std::filesystem::remove_all(std::filesystem::path(dataFolder()) / "runs");
        RunRecord best = game::test::bestRunOf(1, 0, replay, 300.0);
        if (c.otherHash) {
            best.stageSha256 = std::string(64, 'a');
        }
        if (c.file) {
            game::test::writeBestRun(dataFolder(), best, c.text);
        }
        PrivateUserDefault::setGhostOfBest(c.ghostOn);
        LogCapture log;
        GameLayer* game = play(1, 0, TouchScript(), 60, nullptr, [](GameLayer&, double) {});
        ASSERT_NE(game, nullptr) << c.what;
        EXPECT_TRUE(game->getGhostTrack().empty()) << c.what;
        EXPECT_EQ(game->getChildByTag(GameLayer::kGhostTag), nullptr) << c.what;
        EXPECT_EQ(game->getRunSummary().outcome, RunSummary::Outcome::Killed) << c.what;
        if (c.logged != nullptr) {
            EXPECT_EQ(log.count("no ghost of the best run"), 1) << c.what;
            EXPECT_TRUE(log.contains(c.logged)) << c.what;
        } else {
            EXPECT_EQ(log.count("ghost"), 0) << c.what;
        }
    }
}

// This run ends first (no touch: into the first pit): the ghost of the cleared best run runs on
// ahead over the stopped course, where the best run was at the same run time, until the screen
// goes.
TEST_F(GhostOfBest, RunsOnAheadWhenThisRunEndsFirst) {
    const TouchScript best = game::test::storedReplay(1, 0);
    const std::vector<TraceLine> bestTrace = simulatedTrace(1, 0, best);
    game::test::writeBestRun(dataFolder(), game::test::bestRunOf(1, 0, best, 300.0));
    PrivateUserDefault::setGhostOfBest(true);
    GameLayer* game = play(1, 0, TouchScript(), 60, nullptr, [](GameLayer&, double) {});
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->getIsRunOver());
    const auto* ghost = game->getChildByTag<GhostRunnerSprite>(GameLayer::kGhostTag);
    ASSERT_NE(ghost, nullptr);
    const float scrolled = game->getManager()->getScrolled();
    const double ended = game->getRunClock();
    const float before = ghost->getPositionX();
    constexpr int kFrames = 18;  // 0.3 s, before the result overlay
    for (int i = 0; i < kFrames; ++i) {
        pe::Director::getInstance().mainLoop(1.0f / 60.0f);
    }
    ASSERT_EQ(game, ScriptedInput::runningGameLayer()) << "the screen went";
    EXPECT_EQ(game->getManager()->getScrolled(), scrolled) << "the course stopped";
    const TraceLine* line = lineAt(bestTrace, ended + (kFrames - 1) / 60.0);
    ASSERT_NE(line, nullptr);
    EXPECT_GT(ghost->getPositionX(), before + 40.0f) << "the ghost ran on";
    EXPECT_NEAR(ghost->getPositionX(), line->x - scrolled, 3.5f);
}

// A watched run shows no ghost: the run on screen is already a recorded one.
TEST_F(GhostOfBest, AWatchedRunShowsNoGhost) {
    const TouchScript replay = game::test::storedReplay(1, 0);
    game::test::writeBestRun(dataFolder(), game::test::bestRunOf(1, 0, replay, 300.0));
    PrivateUserDefault::setGhostOfBest(true);
    ReplaySession::begin(game::test::bestRunOf(1, 0, replay, 300.0));
    GameLayer* game = play(1, 0, TouchScript(), 60, nullptr, [](GameLayer&, double) {});
    ReplaySession::end();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->getGhostTrack().empty());
    EXPECT_EQ(game->getChildByTag(GameLayer::kGhostTag), nullptr);
}

}  // namespace
