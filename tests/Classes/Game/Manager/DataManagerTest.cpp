// Creation, the frame dispatch, the course length and the run's end.
#include <fstream>
#include <string>

#include "Classes/Common/PrivateUserDefault.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Base/TemporaryFolder.h"
#include "tests/Classes/Game/Manager/RunFixture.h"

namespace {

using DataManagerTest = RunFixture;

// With start(false) the stage is read and the runner exists, but nothing has been placed yet: no
// movie runs and the list of active grounds is empty. A second initPlayer or loadData must answer
// false.
TEST_F(DataManagerTest, CreationLeavesARunReadyToPlace) {
    ground(0.0f, 600.0f);
    DataManager& m = start(false);
    EXPECT_FLOAT_EQ(m.getScrollWeight(), 1.0f);
    EXPECT_TRUE(m.getIsTouchEnabled());
    EXPECT_FALSE(m.getIsInMovie());
    EXPECT_EQ(m.getUpdateCount(), 0);
    EXPECT_TRUE(m.getActiveObjects()->grounds.empty());
    EXPECT_FALSE(m.initPlayer());  // the runner exists already
    EXPECT_FALSE(m.loadData());    // so does the stage
    EXPECT_TRUE(m.getStageReadResult().ok);
}

// start() without an argument also places the run, so the state seen here is the one before the
// first step: the entry movie, type 0, with the runner already walking.
TEST_F(DataManagerTest, PlacingStartsTheEntryWalkFromOffTheView) {
    ground(0.0f, 600.0f);
    DataManager& m = start();
    EXPECT_TRUE(m.getIsInMovie());
    EXPECT_EQ(m.getMovieType(), 0);
    EXPECT_FLOAT_EQ(runner().positionX, -10.0f);
    EXPECT_TRUE(runner().isWalking);
    EXPECT_EQ(presentation.calls.front(), "initBackGrounds:0");
    EXPECT_EQ(objects.count("set:ground@0"), 1);
    EXPECT_EQ(objects.count("set:switcher@0"), 0);  // the first frame of play places switchers
}

// Each step of 0.1 s moves the runner 18 units. The fourth would take it from 44 to 62, past its
// place at 53, so the walk has to stop at 53 instead of overshooting; a later start would shift
// the whole run.
TEST_F(DataManagerTest, TheEntryWalkEndsExactlyAtTheRunnersPlace) {
    ground(0.0f, 600.0f);
    DataManager& m = start();
    for (int i = 0; i < 3; ++i) {
        step(0.1f);  // -10 -> 8 -> 26 -> 44
        EXPECT_TRUE(m.getIsInMovie());
    }
    step(0.1f);  // would reach 62
    EXPECT_FALSE(m.getIsInMovie());
    EXPECT_FLOAT_EQ(runner().positionX, 53.0f);
    EXPECT_EQ(presentation.switchTexts, std::vector<int>{0});
    EXPECT_EQ(m.getUpdateCount(), 0);  // movie frames do not count
}

// The movie flag alone does not hold the run back. With a type that has no movie of its own, the
// frame moves the runner 3 units, is counted, and leaves the scroll at the runner's x less 53, its
// place in the view.
TEST_F(DataManagerTest, AnUnknownMovieTypeMakesEveryFrameOneOfPlay) {
    ground(0.0f, 2000.0f);
    DataManager& m = start();
    finishEntry();
    m.setIsInMovie(true);
    m.setMovieType(9);
    const float x = runner().positionX;
    step();
    EXPECT_FLOAT_EQ(runner().positionX, x + 3.0f);
    EXPECT_EQ(m.getUpdateCount(), 1);
    EXPECT_FLOAT_EQ(m.getScrolled(), runner().positionX - 53.0f);
}

struct CourseCase {
    const char* name;
    float goalX;
    float lastGroundEnd;  // 0: no ground
    float total;
};

class CourseLength : public RunFixture, public ::testing::WithParamInterface<CourseCase> {};

// The total is the x of the course's end less the runner's 53. A goal beyond 320 is that end: 5000
// - 53 = 4947. At 320 or less the last ground's end counts instead, 1000 - 53 = 947, but no less
// than 320, so a ground ending at 310, or none, gives 320 - 53 = 267.
TEST_P(CourseLength, GoalBeyondTheFirstViewElseTheLastGround) {
    const CourseCase& c = GetParam();
    if (c.lastGroundEnd > 0.0f) {
        ground(0.0f, 100.0f);
        // Placed by its end: for 310 it starts at 10 and overlaps the first ground, which leaves
        // the last end at 310.
        ground(c.lastGroundEnd - 300.0f, 300.0f);
    }
    stage.goal.position = Point2D(c.goalX, 190.0f);
    DataManager& m = start(false);
    EXPECT_FLOAT_EQ(m.calcTotalDistance(), c.total);
    EXPECT_FLOAT_EQ(m.getTotal(), c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CourseLength,
    ::testing::Values(CourseCase{"GoalSetsTheEnd", 5000.0f, 9000.0f, 4947.0f},
                      CourseCase{"GoalAtThreeTwentyDoesNot", 320.0f, 1000.0f, 947.0f},
                      CourseCase{"ShortGroundGivesTheFirstView", 0.0f, 310.0f, 267.0f},
                      CourseCase{"NothingAtAll", 0.0f, 0.0f, 267.0f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The argument and the stored distance differ on purpose: the delegate must receive the 42 that
// was set, not the 7 passed in.
TEST_F(DataManagerTest, ScrollObjectsAlwaysSendsTheScrolledDistance) {
    DataManager& m = start(false);
    m.setScrolled(42.0f);
    m.scrollObjects(7.0f);
    ASSERT_FALSE(objects.scrolls.empty());
    EXPECT_FLOAT_EQ(objects.scrolls.back(), 42.0f);
}

TEST_F(DataManagerTest, TheBestDistanceIsSavedBeforeTheRunEnds) {
    DataManager& m = start(false);
    runner().positionX = 777.5f;
    int savedWhenKilled = -1;
    // The callback runs inside endGame, so it captures the best distance as stored at the moment
    // the delegate hears of the death. Read after endGame, the value could not show the order.
    presentation.onKill = [&] { savedWhenKilled = PrivateUserDefault::getBestRecord(1); };
    m.endGame(false);
    EXPECT_EQ(savedWhenKilled, 777);
    EXPECT_TRUE(RewardManager::getInstance()->getIsBestRecord());
    // Records are whole units: 777.5 was stored as 777, so a run to 777.0 only equals it, and an
    // equal distance is no new best.
    runner().positionX = 777.0f;
    m.endGame(true);  // not beaten again
    EXPECT_FALSE(RewardManager::getInstance()->getIsBestRecord());
    EXPECT_EQ(presentation.count("reachPlayerGoal"), 1);
}

// The run's end and what the delegate books in answer reach the disk in one rewrite: while the
// delegate books, the best distance is not on disk yet; after the end, all of it is.
TEST_F(DataManagerTest, TheRunsBookkeepingIsOneWrite) {
    TemporaryFolder folder;
    SettingsStore::getInstance().open(folder.str());
    const std::string file = (folder.path() / "settings.json").string();
    DataManager& m = start(false);
    runner().positionX = 777.5f;
    std::string onDiskWhileBooking;
    // Reads the file from within endGame, after booking a value of its own. A file that does not
    // exist yet reads as empty text, which also counts as not written.
    presentation.onKill = [&] {
        PrivateUserDefault::setStageTrials(1, 1);
        onDiskWhileBooking = FileUtils::readWholeFile(file).value_or("");
    };
    m.endGame(false);
    EXPECT_EQ(onDiskWhileBooking.find("BestRecord"), std::string::npos) << onDiskWhileBooking;
    const std::string after = FileUtils::readWholeFile(file).value_or("");
    EXPECT_NE(after.find("Plovantis_BestRecord_1"), std::string::npos) << after;
    EXPECT_NE(after.find("Plovantis_StageTrials_1"), std::string::npos) << after;
    EXPECT_TRUE(RewardManager::getInstance()->getIsBestRecord());
    // The store is shared by the whole process and outlives this test, so it goes back to memory
    // before the temporary folder goes out of scope.
    SettingsStore::getInstance().setMemoryOnly(true);
}

// A farther run whose bookkeeping could not be written is no new best.
TEST_F(DataManagerTest, ABestThatIsNotOnDiskIsNoNewBest) {
    TemporaryFolder folder;
    // A regular file stands where the path needs a directory, so the data folder below it cannot
    // be created and the write fails.
    std::ofstream(folder.path() / "blocker") << "a file where the data folder should be";
    SettingsStore::getInstance().open((folder.path() / "blocker" / "data").string());
    DataManager& m = start(false);
    runner().positionX = 777.5f;
    m.endGame(false);
    // A failed write does not stop the run from ending: the delegate is still told of the death,
    // and the changes stay pending in the store.
    EXPECT_EQ(presentation.count("killPlayer"), 1);
    EXPECT_FALSE(RewardManager::getInstance()->getIsBestRecord());
    EXPECT_TRUE(SettingsStore::getInstance().hasUnsavedChanges());
    SettingsStore::getInstance().setMemoryOnly(true);
}

// The runner gets no touch and falls into the pit between 700 and 760, well before the goal at
// 1500. Touch going off is what ends the loop; 2000 updates are just its bound.
TEST_F(DataManagerTest, WithoutDelegatesAWholeRunStillPlaysOut) {
    ground(0.0f, 700.0f);
    ground(760.0f, 2000.0f);
    stage.goal.position = Point2D(1500.0f, 190.0f);
    DataManager& m = start(false);
    m.setDelegate(nullptr);
    m.setObjectsDelegate(nullptr);
    m.setBackDelegate(nullptr);
    m.initObjects();
    // Nobody stops stepping when the runner dies; the run marks its death and goes on.
    for (int i = 0; i < 2000 && m.getIsTouchEnabled(); ++i) {
        m.update(kDt);
    }
    EXPECT_FALSE(m.getIsTouchEnabled());
    EXPECT_LT(runner().positionY, 144.5f);
    EXPECT_GT(runner().positionX, 700.0f);
    EXPECT_LT(runner().positionX, 760.0f);
    EXPECT_EQ(PrivateUserDefault::getBestRecord(1), static_cast<int>(runner().positionX));
}

TEST_F(DataManagerTest, ACloneRunsOnExactlyLikeTheOriginal) {
    ground(0.0f, 700.0f);
    ground(760.0f, 2000.0f);
    DataManager& m = start();
    for (int i = 0; i < 100; ++i) {
        step();
    }
    std::unique_ptr<DataManager> copy = m.clone();
    // The copy gets no delegates, so its updates do not reach the recorders that the fixture
    // checks for the first run.
    copy->setDelegate(nullptr);
    copy->setObjectsDelegate(nullptr);
    copy->setBackDelegate(nullptr);
    m.touchBegan();
    copy->touchBegan();
    for (int i = 0; i < 30; ++i) {
        step();
        copy->update(kDt);
        // Compared with exact equality, not a float tolerance, since a tiny difference would grow
        // over later frames. The jump makes the height depend on copied state as well.
        ASSERT_EQ(copy->getPlayer()->positionY, runner().positionY) << i;
        ASSERT_EQ(copy->getScrolled(), m.getScrolled());
    }
    EXPECT_NE(copy->getActiveObjects(), m.getActiveObjects());
}

}  // namespace
