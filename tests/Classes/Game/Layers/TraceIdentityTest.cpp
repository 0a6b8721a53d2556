// The game screen and the simulation tools step a run identically: the stored replay of every
// stage, played through the game screen headless on the virtual clock, gives the same trace,
// line for line, as plovantis-sim --display-hz with the same stage, mode and script; and on a
// jittered display (the same FrameClock on both sides) the replays of a stage of each action
// type (jump, multi-jump, fly) clear there with the same trace as plovantis-sim --jitter; and
// a window resized over and over during the run (screens laid out again) changes nothing of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Classes/Game/Manager/RunTrace.h"
#include "Classes/Game/Manager/TouchScript.h"
#include "Engine/Base/FrameClock.h"
#include "Engine/Base/SettingsStore.h"
#include "Engine/Scene/Director.h"
#include "tests/support/FileContents.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/StoredReplay.h"
#include "tools/sim/SimRunner.h"

namespace {

struct Case {
    int stage;
    int mode;
    int hz;
    double jitter = 0.0;
    std::uint64_t seed = 0;
    bool resized = false;  // the window changes its size every 2 s of the run
};

// Window sizes in pixels the resized cases go through, over and over.
constexpr int kSizes[][2] = {{400, 900}, {1200, 300}, {1920, 1080}, {480, 720}, {640, 960}};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "stage " << c.stage << " mode " << c.mode << " at " << c.hz << " Hz, jitter " << c.jitter
        << " seed " << c.seed << (c.resized ? ", resized" : "");
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    return "Stage" + std::to_string(info.param.stage) + "Mode" + std::to_string(info.param.mode) +
           "At" + std::to_string(info.param.hz) +
           (info.param.jitter > 0.0 ? "Seed" + std::to_string(info.param.seed) : "") +
           (info.param.resized ? "Resized" : "");
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (int stage = 1; stage <= 8; ++stage) {
        for (int mode = 0; mode <= 1; ++mode) {
            for (int hz : {60, 120}) {
                cases.push_back({stage, mode, hz});
            }
        }
    }
    return cases;
}

TouchScript replay(int stage, int mode) {
    return game::test::storedReplay(stage, mode);
}

class TraceIdentity : public game::test::GameSceneTest, public testing::WithParamInterface<Case> {};

TEST_P(TraceIdentity, TheGameScreenStepsTheRunAsTheSimulationDoes) {
    const Case c = GetParam();
    const TouchScript script = replay(c.stage, c.mode);

    // The simulation, from fresh progress.
    TemporaryFolder simData;
    SettingsStore::getInstance().setDataFolder(simData.str());
    std::FILE* simFile = std::tmpfile();
    ASSERT_NE(simFile, nullptr);
    SimOptions options;
    options.stage = c.stage;
    options.mode = c.mode;
    options.displayHz = c.hz;
    options.jitter = c.jitter;
    options.seed = c.seed;
    options.touches = script;
    options.trace = simFile;
    const RunSummary sim = SimRunner::run(options);
    ASSERT_EQ(sim.outcome, RunSummary::Outcome::Cleared);

    // The game screen, from fresh progress too.
    SettingsStore::getInstance().setDataFolder(dataFolder());
    loadSheet("main_gameimage.plist");
    pe::Director& director = pe::Director::getInstance();
    director.replaceScene(c.mode == 0 ? GameScene::createScene(c.mode, c.stage, false, 0)
                                      : ExtremeGameScene::createScene(c.mode, c.stage, false, 0));
    std::FILE* gameFile = std::tmpfile();
    ASSERT_NE(gameFile, nullptr);
    RunTrace trace(gameFile);
    trace.writeHeader();
    ScriptedInput input(script, ScriptedInput::Clock::Run);
    input.setStartsRuns(true);
    // Until the run is stepped, frames of 1/H; from the run's first frame on, the run's frames
    // from the frame clock, as plovantis-sim numbers them from its first frame.
    const float nominal = static_cast<float>(1.0 / c.hz);
    FrameClock runFrames(c.hz, c.jitter, c.seed);
    GameLayer* game = nullptr;
    double clock = 0.0;
    for (int frame = 0; frame < c.hz * 200; ++frame) {
        if (c.resized && frame % (2 * c.hz) == c.hz) {
            const auto& size =
                kSizes[static_cast<std::size_t>(frame / (2 * c.hz)) % std::size(kSizes)];
            director.setFrameSize(size[0], size[1]);
        }
        input.beforeFrame(clock);
        const GameLayer* stepping = ScriptedInput::runningGameLayer();
        const float frameTime =
            stepping != nullptr && stepping->getIsUpdating() ? runFrames.nextFrameTime() : nominal;
        director.mainLoop(frameTime);
        clock += frameTime;
        if (game == nullptr && (game = ScriptedInput::runningGameLayer()) != nullptr) {
            game->setTrace(&trace);
        }
        if (game != nullptr && game->getIsRunOver()) {
            break;
        }
    }
    ASSERT_NE(game, nullptr);
    const RunSummary played = game->getRunSummary();
    EXPECT_EQ(played.outcome, RunSummary::Outcome::Cleared);
    EXPECT_EQ(played.frames, sim.frames);
    EXPECT_FLOAT_EQ(played.finalX, sim.finalX);

    const std::string simText = game::test::fileContents(simFile);
    const std::string gameText = game::test::fileContents(gameFile);
    // A header and one line per update: a whole stage, not an empty comparison.
    EXPECT_GT(sim.frames, 20 * 60);
    EXPECT_EQ(static_cast<int>(std::count(simText.begin(), simText.end(), '\n')), sim.frames + 1);
    std::fclose(simFile);
    std::fclose(gameFile);
    if (simText != gameText) {
        // Name the first line that differs.
        std::size_t line = 1;
        std::size_t i = 0;
        while (i < simText.size() && i < gameText.size() && simText[i] == gameText[i]) {
            line += simText[i] == '\n' ? 1 : 0;
            ++i;
        }
        const std::size_t simStart = simText.rfind('\n', i) + 1;
        const std::size_t gameStart = gameText.rfind('\n', i) + 1;
        FAIL() << "traces differ from line " << line
               << "\n  sim:  " << simText.substr(simStart, simText.find('\n', simStart) - simStart)
               << "\n  game: "
               << gameText.substr(gameStart, gameText.find('\n', gameStart) - gameStart);
    }
}

INSTANTIATE_TEST_SUITE_P(Replays, TraceIdentity, testing::ValuesIn(allCases()), caseName);

// One stage per action type: stage 1 only jumps, stage 4 has multi-jump areas, stage 8 fly
// areas; 10 % jitter.
INSTANTIATE_TEST_SUITE_P(JitteredReplays, TraceIdentity,
                         testing::Values(Case{1, 0, 60, 0.1, 1}, Case{4, 1, 120, 0.1, 2},
                                         Case{8, 0, 120, 0.1, 3}),
                         caseName);

// Resized throughout: stage 1 to its goal (the closing spotlight included), stage 2 through its
// pipes, stage 8 in the Extreme mode through its fly areas.
INSTANTIATE_TEST_SUITE_P(ResizedReplays, TraceIdentity,
                         testing::Values(Case{1, 0, 60, 0.0, 0, true},
                                         Case{2, 0, 120, 0.0, 0, true},
                                         Case{8, 1, 120, 0.0, 0, true}),
                         caseName);

}  // namespace
