// Frames of play of the real game screen cost no heap allocation: every stage and mode played
// whole by its replay at 120 Hz on the null renderer (recording off), and every frame of play
// in which nothing enters or leaves (no course object streams in or out of the window, no node
// joins or leaves the screen's tree: effects, clouds, stars) and no label text changes must
// allocate nothing, the runner's changes of state (landing, jumping, flying) included; and so
// with the ghost of the best run on (the replay kept as the best run), placed in every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Layers/ExtremeGameScene.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Game/Layers/Hud/ProgressNode.h"
#include "Classes/Game/Layers/Player/GhostRunnerSprite.h"
#include "Classes/Game/Layers/ScriptedInput.h"
#include "Classes/Game/Manager/DataManager.h"
#include "Classes/Game/Manager/TouchScript.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Label.h"
#include "tests/support/BestRunFile.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/HeapCounter.h"

namespace {

struct Case {
    int stage;
    int mode;
    bool ghost = false;  // the ghost of the best run shown
};

std::string caseName(const testing::TestParamInfo<Case>& info) {
    return "Stage" + std::to_string(info.param.stage) + "Mode" + std::to_string(info.param.mode) +
           (info.param.ghost ? "Ghost" : "");
}

template <typename T>
std::size_t countMatrix(const DataMatrix<T>& m) {
    std::size_t n = 0;
    for (const auto& [column, records] : m) {
        n += records.size();
    }
    return n;
}

// What has to stay the same across a frame for it to be one where nothing enters or leaves.
struct FrameShape {
    std::size_t windowObjects = 0;
    UserObjectsData cursors;  // move on when an object enters the window
    std::size_t nodes = 0;
    std::uintptr_t nodeSum = 0;  // a node replaced by another changes it

    bool same(const FrameShape& o) const {
        const UserObjectsData& a = cursors;
        const UserObjectsData& b = o.cursors;
        return windowObjects == o.windowObjects && nodes == o.nodes && nodeSum == o.nodeSum &&
               a.nextGround == b.nextGround && a.nextBar == b.nextBar &&
               a.nextScaffold == b.nextScaffold && a.nextBlock == b.nextBlock &&
               a.nextTriangle == b.nextTriangle && a.nextSpike == b.nextSpike &&
               a.nextBomb == b.nextBomb && a.nextGhost == b.nextGhost && a.nextFire == b.nextFire &&
               a.nextMissile == b.nextMissile && a.nextSpring == b.nextSpring &&
               a.nextGoal == b.nextGoal && a.nextSwitcher == b.nextSwitcher &&
               a.bestRecord == b.bestRecord;
    }
};

// The runner's state: a change starts a new picture or animation on its sprite.
struct RunnerState {
    bool walking = false;
    bool flying = false;
    int jumps = 0;
    bool operator==(const RunnerState&) const = default;
};

RunnerState runnerState(const DataManager& run) {
    const PlayerData& p = *run.getPlayer();
    return {p.isWalking, p.isFlying, p.jumpCount};
}

void addNodes(const pe::Node& node, FrameShape& shape) {
    ++shape.nodes;
    shape.nodeSum += reinterpret_cast<std::uintptr_t>(&node);
    for (const auto& child : node.getChildren()) {
        addNodes(*child, shape);
    }
}

FrameShape shapeOf(const pe::Scene& scene, const DataManager& run) {
    FrameShape s;
    const ObjectsData& w = *run.getActiveObjects();
    s.windowObjects = w.grounds.size() + w.switchers.size() + countMatrix(w.bars) +
                      countMatrix(w.scaffolds) + countMatrix(w.blocks) + countMatrix(w.triangles) +
                      countMatrix(w.spikes) + countMatrix(w.bombs) + countMatrix(w.ghosts) +
                      countMatrix(w.fires) + countMatrix(w.missiles) + countMatrix(w.springs);
    s.cursors = *run.getNextObjects();
    addNodes(scene, s);
    return s;
}

class GameFrameAllocation : public game::test::GameSceneTest,
                            public testing::WithParamInterface<Case> {};

TEST_P(GameFrameAllocation, FramesOfPlayWhereNothingEntersOrLeavesAllocateNothing) {
    const Case c = GetParam();
    renderer_->setRecording(false);  // the test renderer's own record would grow
    audio().effects.reserve(4096);   // and so would the silent audio's list of requests
    std::string error;
    const std::string path = std::string(PLOVANTIS_SOURCE_DIR) + "/assets/stages/replays/" +
                             TouchScript::replayFileName(c.stage, c.mode);
    std::optional<TouchScript> script = TouchScript::load(path, error);
    ASSERT_TRUE(script.has_value()) << path << ": " << error;
    if (c.ghost) {
        game::test::writeBestRun(dataFolder(),
                                 game::test::bestRunOf(c.stage, c.mode, *script, 300.0));
        PrivateUserDefault::setGhostOfBest(true);
    }

    loadSheet("main_gameimage.plist");
    pe::Director& director = pe::Director::getInstance();
    director.replaceScene(c.mode == 0 ? GameScene::createScene(c.mode, c.stage, false, 0)
                                      : ExtremeGameScene::createScene(c.mode, c.stage, false, 0));
    ScriptedInput input(std::move(*script), ScriptedInput::Clock::Run);
    input.setStartsRuns(true);
    constexpr float kFrameTime = 1.0f / 120.0f;
    std::string label;
    label.reserve(64);
    std::string labelBefore;
    labelBefore.reserve(64);
    auto labelText = [&](std::string& out) {
        out.clear();
        const pe::Scene* scene = director.getRunningScene();
        const auto* screen = scene != nullptr ? scene->getChildByTag<GameScene>(2) : nullptr;
        const auto* progress = screen != nullptr
                                   ? screen->getChildByTag<ProgressNode>(GameScene::kProgressTag)
                                   : nullptr;
        const auto* text = progress != nullptr
                               ? progress->getChildByTag<pe::Label>(ProgressNode::kLabelTag)
                               : nullptr;
        if (text != nullptr) {
            out.append(text->getString());
        }
    };

    int quiet = 0;
    int quietStateChanges = 0;  // quiet frames in which the runner lands, jumps or takes off
    int eventful = 0;
    int quietWithGhost = 0;  // quiet frames with the ghost on screen
    std::vector<std::string> failures;
    double clock = 0.0;
    GameLayer* game = nullptr;
    for (int frame = 0; frame < 120 * 300; ++frame) {
        input.beforeFrame(clock);
        game = ScriptedInput::runningGameLayer();
        const DataManager* run = game != nullptr ? game->getManager() : nullptr;
        const bool playing = run != nullptr && game->getIsUpdating() && !run->getIsInMovie();
        FrameShape before;
        RunnerState stateBefore;
        if (playing) {
            stateBefore = runnerState(*run);
            before = shapeOf(*director.getRunningScene(), *run);
            labelText(labelBefore);
        }
        const long allocations = heap_counter::allocations();
        director.mainLoop(kFrameTime);
        const long count = heap_counter::allocations() - allocations;
        clock += kFrameTime;
        if (playing && game->getIsUpdating() && !run->getIsInMovie()) {
            labelText(label);
            if (shapeOf(*director.getRunningScene(), *run).same(before) && label == labelBefore) {
                ++quiet;
                const auto* ghost = game->getChildByTag<GhostRunnerSprite>(GameLayer::kGhostTag);
                quietWithGhost += ghost != nullptr && ghost->isVisible() ? 1 : 0;
                quietStateChanges += runnerState(*run) == stateBefore ? 0 : 1;
                if (count != 0 && failures.size() < 10) {
                    failures.push_back("frame " + std::to_string(frame) + " at x " +
                                       std::to_string(run->getPlayer()->positionX) + ": " +
                                       std::to_string(count) + " allocations");
                }
            } else {
                ++eventful;
            }
        }
        if (game != nullptr && game->getIsRunOver()) {
            break;
        }
    }
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getRunSummary().outcome, RunSummary::Outcome::Cleared);
    // Most of a stage is such frames; the others are where things happen.
    EXPECT_GT(quiet, 2000);
    EXPECT_GT(eventful, 10);
    // Landings and take-offs with nothing entering: 10 to 45 of them per stage.
    EXPECT_GE(quietStateChanges, 5);
    // With the ghost on it is shown in them all (the best run is this run), otherwise never.
    EXPECT_EQ(quietWithGhost, c.ghost ? quiet : 0);
    for (const std::string& f : failures) {
        ADD_FAILURE() << f;
    }
    RecordProperty("quietFrames", quiet);
    RecordProperty("eventfulFrames", eventful);
    RecordProperty("quietStateChanges", quietStateChanges);
}

std::vector<Case> allPairs(bool ghost) {
    std::vector<Case> cases;
    for (int mode = 0; mode <= 1; ++mode) {
        for (int stage = 1; stage <= 8; ++stage) {
            cases.push_back({stage, mode, ghost});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Replays, GameFrameAllocation, testing::ValuesIn(allPairs(false)),
                         caseName);

// The ghost on, every stage and mode.
INSTANTIATE_TEST_SUITE_P(GhostReplays, GameFrameAllocation, testing::ValuesIn(allPairs(true)),
                         caseName);

}  // namespace
