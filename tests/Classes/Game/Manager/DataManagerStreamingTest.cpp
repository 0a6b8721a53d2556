// The streaming window: when objects enter and leave the active set, and restarts.
#include "tests/Classes/Game/Manager/RunFixture.h"

namespace {

using Streaming = RunFixture;

// The default height of 400 is far above a runner walking at about 194, so these spikes can be
// streamed without being hit.
SpikeData spikeAt(float x, float y = 400.0f) {
    SpikeData s;
    s.position = Point2D(x, y);
    return s;
}

TEST_F(Streaming, TheFirstPassOfPlayIsTheFifthFrame) {
    ground(0.0f, 3000.0f);
    add(spikeAt(490.0f));  // the edge passes 490 in the 4th frame of play already
    start();
    finishEntry();
    for (int frame = 1; frame <= 5; ++frame) {
        step();
        EXPECT_EQ(objects.count("set:spike@490"), frame == 5 ? 1 : 0) << frame;
    }
    // The count of frames since the last pass returns to zero with the pass.
    EXPECT_EQ(manager->getUpdateCount(), 0);
}

TEST_F(Streaming, AColumnAtTheEdgeWaitsForALaterPass) {
    add(spikeAt(495.0f));
    DataManager& m = start(false);
    // The edge must be strictly past the column: 495 leaves it waiting and 495.5 takes it. Code 12
    // is the cursor of the spikes, and -1 means that no column is left.
    m.checkAddObjects(495.0f);
    EXPECT_EQ(objects.count("set:spike@495"), 0);
    EXPECT_EQ(m.getNextObject(12), 495);
    m.checkAddObjects(495.5f);
    EXPECT_EQ(objects.count("set:spike@495"), 1);
    EXPECT_EQ(m.getNextObject(12), -1);
}

TEST_F(Streaming, OnePassAddsEveryColumnUpToTheEdgeAndStopsTheCursorBeyond) {
    for (float x : {100.0f, 200.0f, 300.0f, 700.0f}) {
        add(spikeAt(x));
    }
    // 200.5 is cut to column 200, so that column holds two records while the active set counts
    // three columns: 100, 200 and 300.
    add(spikeAt(200.5f), 1);  // same column, second index
    DataManager& m = start(false);
    m.checkAddObjects(480.0f);
    EXPECT_EQ(objects.count("set:spike@200"), 2);
    EXPECT_EQ(objects.count("set:spike@700"), 0);
    EXPECT_EQ(m.getNextObject(12), 700);
    EXPECT_EQ(active().spikes.size(), 3u);
}

TEST_F(Streaming, ObjectsLeaveOnePerPassFromTheFirstColumn) {
    add(spikeAt(100.0f), 0);
    add(spikeAt(100.0f), 1);
    add(spikeAt(100.0f), 2);
    add(spikeAt(130.0f));
    DataManager& m = start(false);
    m.checkAddObjects(480.0f);
    const float farAway = -1000.0f;  // every spike is out of view
    // The argument is the negated scroll position, added to an object's x to get its place in the
    // view.
    m.checkRemoveObjects(farAway);
    EXPECT_EQ(active().spikes.at(100).size(), 2u);
    m.checkRemoveObjects(farAway);
    m.checkRemoveObjects(farAway);
    // The column's entry goes with its last record. An empty one left at the front would hold back
    // column 130.
    EXPECT_EQ(active().spikes.count(100), 0u);
    EXPECT_EQ(active().spikes.size(), 1u);  // the later column waits for the next pass
    m.checkRemoveObjects(farAway);
    EXPECT_TRUE(active().spikes.empty());
    EXPECT_EQ(objects.count("remove:spike@100"), 3);
}

// A pass resumes at the node where the last one stopped; a stage replaced between passes (even
// by one of the same shape, which may reuse the old one's memory) is streamed from its own maps.
TEST_F(Streaming, APassResumesInTheStageItIsGiven) {
    for (float x : {100.0f, 700.0f, 900.0f}) {
        add(spikeAt(x));
    }
    DataManager& m = start(false);
    m.checkAddObjects(480.0f);
    ASSERT_EQ(m.getNextObject(12), 700);

    // Columns 700 and 900 exist in both stages, but here their height is 250 instead of 400, which
    // shows where an active record came from. Column 800 exists only here.
    ObjectsData replacement(1);
    DataHandler::insert(replacement, spikeAt(700.0f, 250.0f), 700, 0);
    DataHandler::insert(replacement, spikeAt(800.0f, 250.0f), 800, 0);
    DataHandler::insert(replacement, spikeAt(900.0f, 250.0f), 900, 0);
    // The heap copy is handed over to the manager and not deleted by the test.
    m.setObjectsData(new ObjectsData(replacement));
    m.checkAddObjects(850.0f);
    EXPECT_EQ(active().spikes.at(700).at(0).position.y, 250.0f);
    EXPECT_EQ(active().spikes.at(800).at(0).position.y, 250.0f);
    EXPECT_EQ(m.getNextObject(12), 900);
    m.checkAddObjects(950.0f);
    EXPECT_EQ(active().spikes.at(900).at(0).position.y, 250.0f);
    EXPECT_EQ(m.getNextObject(12), -1);
}

// A shift of the view and whether a spike with its right edge at 110.5 leaves under it.
struct EdgeCase {
    float shift;
    bool removed;
};

class RemovalTruncation : public RunFixture, public ::testing::WithParamInterface<EdgeCase> {};

// The edge's place in the view is cut towards zero before it is compared. -111.4 gives -0.9, which
// becomes 0, and the spike stays; -111.6 gives -1.1, which becomes -1, and it leaves.
TEST_P(RemovalTruncation, AnObjectLeavesOnceItsRightEdgeIsAWholeUnitOut) {
    add(spikeAt(100.0f));  // right edge 110.5
    DataManager& m = start(false);
    m.checkAddObjects(480.0f);
    m.checkRemoveObjects(GetParam().shift);
    EXPECT_EQ(active().spikes.empty(), GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemovalTruncation,
                         ::testing::Values(EdgeCase{-110.0f, false}, EdgeCase{-111.0f, false},
                                           EdgeCase{-111.4f, false}, EdgeCase{-111.6f, true}));

TEST_F(Streaming, AVisibleFirstColumnHoldsBackTheLaterOnes) {
    BarData longBar;
    longBar.position = Point2D(100.0f, 300.0f);
    longBar.size.width = 1000.0f;  // reaches to 1100
    add(longBar);
    BarData shortBar;
    shortBar.position = Point2D(500.0f, 300.0f);
    shortBar.size.width = 10.0f;
    add(shortBar);
    DataManager& m = start(false);
    m.checkAddObjects(800.0f);
    // At this shift the long bar still ends at 520 and the short one at -70. A pass looks at the
    // first column only, so the short bar stays until the long one has gone.
    m.checkRemoveObjects(-580.0f);  // the short bar is out of view, the long one is not
    EXPECT_EQ(active().bars.count(500), 1u);
    EXPECT_EQ(active().bars.count(100), 1u);
}

TEST_F(Streaming, TheGoalComesOnceAndStays) {
    ground(0.0f, 3000.0f);
    stage.goal.position = Point2D(900.0f, 190.0f);
    DataManager& m = start(false);
    m.checkAddObjects(901.0f);
    // The second pass must not place the goal again, and the removal pass, with the goal 1100
    // units behind the view, must not take it away.
    m.checkAddObjects(2000.0f);
    m.checkRemoveObjects(-2000.0f);
    EXPECT_EQ(objects.count("set:goal@900"), 1);
    EXPECT_EQ(objects.count("remove:goal@900"), 0);
    EXPECT_FLOAT_EQ(active().goal.position.x, 900.0f);
}

TEST_F(Streaming, AGoalAtZeroIsPlacedByTheFirstPass) {
    start();
    // Column 0 is a valid place in the cursor's terms, where only -1 means that nothing is left.
    EXPECT_EQ(objects.count("set:goal@0"), 1);
}

TEST_F(Streaming, SwitchersLeaveWhenTheExitPipeIsOutOfView) {
    ground(0.0f, 3000.0f);
    DataManager& m = start(false);
    m.checkNextSwitcher(480.0f);
    ASSERT_EQ(active().switchers.size(), 1u);
    m.checkRemoveObjects(-83.0f);  // 0 + 53 + 30.5 - 83 = 0.5
    EXPECT_EQ(active().switchers.size(), 1u);
    // 83.5 - 83.6 is -0.1, and that is enough to remove a switcher. The cut to whole units that
    // would keep a spike here does not apply.
    m.checkRemoveObjects(-83.6f);
    EXPECT_TRUE(active().switchers.empty());
}

TEST_F(Streaming, CursorCodes) {
    DataManager& m = start(false);
    // Code 15 is the cursor of the fires. An unknown code reads as 0 and ignores what is written
    // to it.
    m.setNextObject(15, 123);
    EXPECT_EQ(m.getNextObject(15), 123);
    EXPECT_EQ(m.getNextObjects()->nextFire, 123);
    EXPECT_EQ(m.getNextObject(77), 0);
    m.setNextObject(77, 5);  // nothing to store it in
    EXPECT_EQ(m.getNextObject(77), 0);
}

// A restart enters the transit on its way out, at status 5, with the runner already at the exit
// pipe. The last argument of border() is the ground column from which placing begins.
TEST_F(Streaming, ARestartPlacesTheWindowAroundTheBorder) {
    ground(0.0f, 1900.0f);
    ground(1950.0f, 3000.0f);
    border(2000.0f, 2, 3, 1950);
    add(spikeAt(1990.0f));  // behind the restart point
    add(spikeAt(2300.0f));
    DataManager& m = start(false);
    ASSERT_TRUE(m.initObjects(1));
    EXPECT_FLOAT_EQ(m.getScrolled(), 2000.0f);
    EXPECT_TRUE(m.getIsInMovie());
    EXPECT_EQ(m.getMovieType(), 2);
    EXPECT_EQ(m.getMovieStatus(), 5);
    EXPECT_FALSE(m.getIsTouchEnabled());
    EXPECT_FLOAT_EQ(runner().positionX, 2053.0f);
    EXPECT_FLOAT_EQ(runner().positionY, 194.0f + 54.0f - 3.0f - 24.0f);
    EXPECT_EQ(runner().actionType, 2);
    // This ground begins left of the view at 2000 but carries the runner, so it is placed. The
    // spike at 1990 also lies left of the border and is skipped, while 2300 is inside the window's
    // edge at 2480.
    EXPECT_EQ(objects.count("set:ground@1950"), 1);
    EXPECT_EQ(objects.count("set:ground@0"), 0);
    EXPECT_EQ(objects.count("set:spike@2300"), 1);
    EXPECT_EQ(objects.count("set:spike@1990"), 0);
    EXPECT_EQ(objects.count("set:switcher@2000"), 1);
    EXPECT_EQ(presentation.calls.front(), "initBackGrounds:3");
    ASSERT_FALSE(presentation.percentages.empty());
    // The course is the end of the ground, 1950 + 3000, less 53, so the progress is 2000 / 4897,
    // about 40.8 %.
    EXPECT_NEAR(presentation.percentages.back(), 2000.0f / (4950.0f - 53.0f) * 100.0f, 1e-3f);
}

TEST_F(Streaming, ARestartBeyondTheLastBorderPlacesNothing) {
    ground(0.0f, 3000.0f);
    border(2000.0f, 1, 1, 0);
    DataManager& m = start(false);
    // Index 0 is the opening switcher and 1 the only border, so 2 is the first index with nothing
    // behind it. The refusal comes before anything is placed or a movie is started.
    EXPECT_FALSE(m.initObjects(2));
    EXPECT_FALSE(m.initObjects(5));
    EXPECT_FALSE(m.getIsInMovie());
    EXPECT_TRUE(objects.calls.empty());
    EXPECT_GT(m.getTotal(), 0.0f);  // known from creation: progress never divides by zero
}

TEST_F(Streaming, TheWeightedStartChangesTheStageButNotWhatIsAlreadyPlaced) {
    ground(0.0f, 3000.0f);
    GhostData near;
    near.type = 1;
    near.position = Point2D(300.0f, 250.0f);
    DataHandler::initBufferData(near);
    add(near);
    GhostData far = near;
    far.position.x = 1000.0f;
    // The copy still holds the current values worked out for x 300, so they are derived again for
    // 1000.
    DataHandler::initBufferData(far);
    add(far);
    DataManager& m = start();
    // start() has already placed the near ghost, while the far one at 1000 is beyond the opening
    // window and exists only in the stage.
    const float placed = active().ghosts.at(300).at(0).currentX;
    m.setScrollWeight(1.5f);
    m.initObjectsWithWeight();
    // The active set holds its own copies, so a change to the stage's records does not make a
    // ghost jump that is already placed.
    EXPECT_FLOAT_EQ(active().ghosts.at(300).at(0).currentX, placed);
    EXPECT_NEAR(m.getObjectsData()->ghosts.at(1000).at(0).currentX, 1040.67f, 0.01f);
}

}  // namespace
