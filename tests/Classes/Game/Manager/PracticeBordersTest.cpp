#include "Classes/Game/Manager/PracticeBorders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Data/ObjectsData.h"
#include "Classes/Game/Manager/DataManager.h"
#include "tests/support/ProgressTestSupport.h"
#include "tests/support/StoredReplay.h"
#include "tools/sim/SimRunner.h"

namespace {

// Stage 2's switchers: the opening one and two borders.
ObjectsData threeSwitchers() {
    ObjectsData stage;
    for (const int x : {0, 3896, 7372}) {
        SwitcherData s;
        s.positionX = static_cast<float>(x);
        s.isStart = x == 0;
        stage.switchers.emplace(x, s);
    }
    return stage;
}

TEST(PracticeBordersTest, ABorderIsPassedWhereTheRunnerRisesOutOfItsExitPipe) {
    // The switcher's x + 53 (the runner's place when the view's left edge is on the switcher).
    EXPECT_EQ(PracticeBorders::passPositions(threeSwitchers()),
              (std::vector<float>{3949.0f, 7425.0f}));
    ObjectsData openingOnly;
    openingOnly.switchers.emplace(0, SwitcherData{});
    EXPECT_TRUE(PracticeBorders::passPositions(openingOnly).empty());
    EXPECT_TRUE(PracticeBorders::passPositions(ObjectsData{}).empty());
}

struct ReachCase {
    int best;
    int practiceArea;
    std::vector<int> reached;
};

TEST(PracticeBordersTest, TheBordersReachedComeFromTheBestAndFromPractice) {
    const std::vector<float> passes{3949.0f, 7425.0f, 9000.0f};
    const ReachCase cases[] = {
        {0, 0, {}},      // never played
        {3948, 0, {}},   // killed one unit short of rising out of the first exit pipe
        {3949, 0, {1}},  // at it
        {7424, 0, {1}},       {7425, 0, {1, 2}}, {20000, 0, {1, 2, 3}},  // a clear
        {0, 2, {1, 2}},  // a practice run passed border 2 (its best is not saved)
        {3949, 3, {1, 2, 3}}, {7425, 1, {1, 2}},  // the best goes further than practice
        {0, 9, {1, 2, 3}},  // a saved area beyond the stage's borders (a changed stage)
    };
    for (const ReachCase& c : cases) {
        EXPECT_EQ(PracticeBorders::reached(passes, c.best, c.practiceArea), c.reached)
            << "best " << c.best << ", practice " << c.practiceArea;
    }
}

using PracticeAreaTest = ProgressTest;

// Only a higher border is written: a practice run that got no further changes no saved key.
TEST_F(PracticeAreaTest, OnlyAFurtherBorderIsKept) {
    EXPECT_TRUE(PracticeBorders::notePracticeArea(2, 1, 0));
    EXPECT_EQ(keysOnDisk().count("Plovantis_PracticeArea_12"), 0u);
    EXPECT_TRUE(PracticeBorders::notePracticeArea(2, 1, 2));
    EXPECT_EQ(PrivateUserDefault::getPracticeArea(PrivateUserDefault::stageIndex(1, 2)), 2);
    EXPECT_TRUE(PracticeBorders::notePracticeArea(2, 1, 1));
    fromDisk();
    EXPECT_EQ(PrivateUserDefault::getPracticeArea(12), 2);
    EXPECT_EQ(PrivateUserDefault::getPracticeArea(2), 0) << "the other mode is its own";
    EXPECT_EQ(keysOnDisk(), (std::set<std::string>{"Plovantis_PracticeArea_12"}));
}

// What the best distance says is exactly what the run passed: stage 2 played with its stored
// replay up to a time and then without a press, from the start and from border 1, ends with
// as many borders reached (from the saved best) as the run passed (the simulation's count).
TEST_F(PracticeAreaTest, TheBestDistanceRecordsExactlyTheBordersPassed) {
    const std::string stageFile = std::string(PLOVANTIS_SOURCE_DIR) + "/assets/stages/STAGE_2.txt";
    std::unique_ptr<DataManager> stage = DataManager::createWithFile(stageFile, 2, 0);
    ASSERT_NE(stage, nullptr);
    const std::vector<float> passes = PracticeBorders::passPositions(*stage->getObjectsData());
    ASSERT_EQ(passes.size(), 2u);
    const TouchScript replay = game::test::storedReplay(2, 0);
    int passedSeen[3] = {0, 0, 0};
    for (const int startArea : {0, 1}) {
        for (const double cut : {5.0, 20.0, 23.0, 26.0, 30.0, 45.0, 60.0, 1000.0}) {
            PrivateUserDefault::setBestRecord(2, 0);
            SimOptions options;
            options.stage = 2;
            options.stageFile = stageFile;
            options.area = startArea;
            for (const TouchEvent& e : replay.events()) {
                // From border 1 too: other presses at other places, which is any run.
                if (e.time < cut) {
                    options.touches.events().push_back(e);
                }
            }
            const RunSummary run = SimRunner::run(options);
            const int best = PrivateUserDefault::getBestRecord(2);
            const int reached = static_cast<int>(PracticeBorders::reached(passes, best, 0).size());
            EXPECT_EQ(reached, startArea + run.areasPassed)
                << "from border " << startArea << ", replay up to " << cut << " s: best " << best;
            passedSeen[std::min(startArea + run.areasPassed, 2)] += 1;
        }
    }
    // The cuts cover runs that passed no border, one and both.
    EXPECT_GT(passedSeen[0], 0);
    EXPECT_GT(passedSeen[1], 0);
    EXPECT_GT(passedSeen[2], 0);
}

}  // namespace
