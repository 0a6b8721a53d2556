/*
 * Runs DataHandler on in-memory stages: records are inserted, looked up and erased by key, and
 * cursors are derived from the keys at the start of a stage or at a restart point. A key or cursor
 * of -1 means that no such object is left. The best-distance tests go through PrivateUserDefault
 * to the SettingsStore singleton, so their fixture must choose the store's folder before a record
 * is touched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Data/DataHandler.h"
#include "Engine/Base/SettingsStore.h"

namespace {

// Each listed column gets one default record at index 0; an emptyColumn below 0 adds no empty
// column.
DataMatrix<BarData> matrixWithColumns(std::initializer_list<int> columns, int emptyColumn = -1) {
    DataMatrix<BarData> m;
    for (int c : columns) {
        DataHandler::insert(m, BarData{}, c, 0);
    }
    if (emptyColumn >= 0) {
        m[emptyColumn];  // a column without records, as an empty object in a file gives
    }
    return m;
}

TEST(DataHandlerStore, FirstKeysSkipEmptyColumns) {
    EXPECT_EQ(DataHandler::getFirstKey(DataSequence<GroundData>{}), -1);
    DataMatrix<BarData> onlyEmpty;
    // Indexing alone creates the column, so the matrix is not empty although it holds no record;
    // taking the first column key unchecked would give 40.
    onlyEmpty[40];
    EXPECT_EQ(DataHandler::getFirstKey(onlyEmpty), -1);
    EXPECT_EQ(DataHandler::getFirstKey(matrixWithColumns({90}, 40)), 90);
}

struct MinKeyCase {
    int from;
    int expected;
};

class DataHandlerMinKey : public ::testing::TestWithParam<MinKeyCase> {};

TEST_P(DataHandlerMinKey, SmallestNonEmptyColumnAtOrAfter) {
    const DataMatrix<BarData> m = matrixWithColumns({80, 100, 150}, 120);
    EXPECT_EQ(DataHandler::getMinKey(m, GetParam().from), GetParam().expected);
}

// The bound is inclusive: 100 finds 100, while 101 goes on to 150. From 110 the next column is
// 120, which holds no record, so the answer is again 150.
INSTANTIATE_TEST_SUITE_P(Cases, DataHandlerMinKey,
                         ::testing::Values(MinKeyCase{100, 100}, MinKeyCase{101, 150},
                                           MinKeyCase{151, -1}, MinKeyCase{-5, 80},
                                           MinKeyCase{110, 150}));

TEST(DataHandlerStore, InsertKeepsTheFirstRecordAndEraseDropsEmptiedColumns) {
    ObjectsData store;
    BarData first;
    first.size.width = 100.0f;
    BarData second;
    second.size.width = 200.0f;
    DataHandler::insert(store, first, 300, 2);
    ASSERT_TRUE(DataHandler::exist(store, BarData{}, 300, 2));
    // The place is taken, so the second bar is dropped and the width stays 100; replacing a record
    // takes an erase first.
    DataHandler::insert(store, second, 300, 2);
    EXPECT_FLOAT_EQ(store.bars.at(300).at(2).size.width, 100.0f);
    DataHandler::erase(store, BarData{}, 300, 2);
    EXPECT_TRUE(store.bars.empty());
    DataHandler::erase(store, BarData{}, 300, 2);
    EXPECT_TRUE(store.bars.empty());
    DataHandler::erase(store, BarData{}, 999, 0);  // an absent column is not created
    EXPECT_EQ(store.bars.count(999), 0u);
}

TEST(DataHandlerStore, SequencesAndTheGoal) {
    ObjectsData store;
    GroundData a;
    a.size.width = 10.0f;
    GroundData b;
    b.size.width = 20.0f;
    DataHandler::insert(store, a, 5);
    DataHandler::insert(store, b, 5);
    EXPECT_FLOAT_EQ(store.grounds.at(5).size.width, 10.0f);
    EXPECT_TRUE(DataHandler::exist(store, GroundData{}, 5));
    DataHandler::erase(store, GroundData{}, 5);
    EXPECT_FALSE(DataHandler::exist(store, GroundData{}, 5));
    GoalData goal;
    goal.position.x = 10.0f;
    DataHandler::insert(store, goal);
    goal.position.x = 20.0f;
    DataHandler::insert(store, goal);  // the goal is always replaced
    EXPECT_FLOAT_EQ(store.goal.position.x, 20.0f);
}

TEST(DataHandlerStore, CursorsOfAFreshStage) {
    ObjectsData stage;
    // This call must come first: the cursors of 0 below are the keys of the ground and the
    // switcher it is expected to put into the stage.
    DataHandler::initObjectsData(stage);
    UserObjectsData cursors(1, 0);
    DataHandler::initObjectsData(stage, cursors);
    EXPECT_EQ(cursors.nextGround, 0);
    EXPECT_EQ(cursors.nextSwitcher, 0);
    EXPECT_EQ(cursors.nextBar, -1);
    EXPECT_EQ(cursors.nextSpring, -1);
    EXPECT_EQ(cursors.nextGoal, 0);  // no goal: its x, 0
    // The goal has no key, so its cursor is its x cut to a whole number: 432.7 gives 432.
    stage.goal.position.x = 432.7f;
    DataHandler::initObjectsData(stage, cursors);
    EXPECT_EQ(cursors.nextGoal, 432);
}

TEST(DataHandlerStore, CursorsFromTheMiddleFollowTheBordersGround) {
    ObjectsData stage;
    for (int key : {0, 2000, 4100}) {
        SwitcherData s;
        s.positionX = static_cast<float>(key);
        // The border at 2000 names the ground at 1950, which starts behind the restart point; a
        // search from 2000 onwards would miss it.
        s.groundKey = key == 2000 ? 1950 : 0;
        DataHandler::insert(stage, s, key);
    }
    DataHandler::insert(stage, GroundData{}, 0);
    DataHandler::insert(stage, GroundData{}, 1950);
    DataHandler::insert(stage, BarData{}, 1999, 0);
    DataHandler::insert(stage, BarData{}, 2100, 0);
    UserObjectsData cursors(2, 0);
    cursors.bestRecord = 77;
    DataHandler::initObjectsDataFromMiddle(stage, cursors, 2000);
    EXPECT_EQ(cursors.nextSwitcher, 2000);
    EXPECT_EQ(cursors.nextGround, 1950);
    EXPECT_EQ(cursors.nextBar, 2100);  // the column at 1999 is behind the restart
    EXPECT_EQ(cursors.bestRecord, 77);
    EXPECT_EQ(cursors.stageId, 2);
}

TEST(DataHandlerStore, CursorsFromTheMiddleWithoutAnyBorderAheadStayValid) {
    ObjectsData stage;
    DataHandler::insert(stage, DataHandler::getDefaultStartSwitcher(), 0);
    DataHandler::insert(stage, GroundData{}, 0);
    DataHandler::insert(stage, GroundData{}, 1500);
    DataHandler::insert(stage, GroundData{}, 3000);
    UserObjectsData cursors(1, 0);
    // The only switcher is at 0, so no border ahead can name a ground. The largest ground key not
    // above 2000 is taken instead: 1500 out of 0, 1500 and 3000.
    DataHandler::initObjectsDataFromMiddle(stage, cursors, 2000);
    EXPECT_EQ(cursors.nextSwitcher, -1);
    EXPECT_EQ(cursors.nextGround, 1500);  // the ground under the restart point

    ObjectsData empty;
    DataHandler::initObjectsDataFromMiddle(empty, cursors, 2000);
    EXPECT_EQ(cursors.nextGround, -1);
}

// Gives each test a folder of its own, emptied before and after. The settings store is shared by
// the whole process, so a record saved by one test could otherwise change the result of the next.
class BestDistance : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() /
            ("plovantis-best-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        SettingsStore::getInstance().setDataFolder(folder_.string());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(BestDistance, SavedOnlyWhenBeatenAndTruncated) {
    PrivateUserDefault::setBestRecord(13, 900);  // stage 3 of mode 1
    UserObjectsData cursors(3, 1);
    EXPECT_EQ(DataHandler::setBestRecord(cursors), 900);
    EXPECT_EQ(cursors.bestRecord, 900);
    PlayerData runner;
    // An equal distance is not better, so 900.0 against 900 saves nothing. The comparison uses the
    // full distance but the record keeps its whole part: 900.9 beats 900, and 900 is stored again.
    runner.positionX = 900.0f;
    EXPECT_FALSE(DataHandler::saveBestRecord(cursors, runner));
    runner.positionX = 900.9f;
    EXPECT_TRUE(DataHandler::saveBestRecord(cursors, runner));
    EXPECT_EQ(PrivateUserDefault::getBestRecord(13), 900);
    runner.positionX = 1234.7f;
    EXPECT_TRUE(DataHandler::saveBestRecord(cursors, runner));
    EXPECT_EQ(PrivateUserDefault::getBestRecord(13), 1234);
    EXPECT_EQ(PrivateUserDefault::getBestRecord(3), 0);  // the other mode is separate
}

// A farther run whose distance the store could not save is no new best: the answer is the
// store's, so the ending cannot call the run a new record that is not on disk.
TEST_F(BestDistance, NotSavedIsNotANewBest) {
    // A plain file takes the place of a parent folder, so the data folder cannot be created below
    // it and saving fails.
    std::ofstream(folder_ / "blocker") << "a file where the data folder should be";
    SettingsStore::getInstance().setDataFolder((folder_ / "blocker" / "data").string());
    UserObjectsData cursors(2, 0);
    PlayerData runner;
    runner.positionX = 1500.0f;
    EXPECT_FALSE(DataHandler::saveBestRecord(cursors, runner));
    EXPECT_TRUE(SettingsStore::getInstance().hasUnsavedChanges());
    SettingsStore::getInstance().setMemoryOnly(true);
}

}  // namespace
