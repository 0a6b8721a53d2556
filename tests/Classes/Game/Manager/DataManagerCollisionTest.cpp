// The collision pass of a frame: what is tested, in which order, and what it reports.
#include "tests/Classes/Game/Manager/RunFixture.h"

namespace {

// Places records by hand around a runner at a known x, then either calls the collision pass
// directly or steps one frame. The records go straight into the active set, so neither the stage
// nor the streaming cursors know of them.
class Collision : public RunFixture {
  protected:
    // A run in play with the runner walking on the ground at x (view at x - 53).
    DataManager& playingAt(float x) {
        // Runner and view are moved as a pair once the entry is over. For x 600 the view starts at
        // 547 and its right edge is at 547 + 320 = 867, which keeps the nearby records inside it.
        DataManager& m = start();
        finishEntry();
        runner().positionX = x;
        m.setScrolled(x - 53.0f);
        return m;
    }
    // The caller names the column, since position.x is not read here, and the record goes in at
    // index 0 of that column.
    template <typename T>
    void put(const T& record, int column) {
        DataHandler::insert(active(), record, column, 0);
    }
};

// A height of the runner and whether it counts as outside the course, whose limits are 144.5 and
// 568.
struct BeyondCase {
    float y;
    bool out;
};

class GoBeyond : public RunFixture, public ::testing::WithParamInterface<BeyondCase> {};

TEST_P(GoBeyond, OnlyStrictlyBelowOrAboveTheCourse) {
    DataManager& m = start(false);
    runner().positionY = GetParam().y;
    Point2D hit;
    EXPECT_EQ(m.checkGoBeyond(runner(), hit), GetParam().out);
    if (GetParam().out) {
        // The reported point lies on the limit that was crossed, not at the runner's own height:
        // 144.4 gives 144.5 and 568.1 gives 568. The 300 only tells the low case from the high
        // one.
        EXPECT_FLOAT_EQ(hit.y, GetParam().y < 300.0f ? 144.5f : 568.0f);
        EXPECT_FLOAT_EQ(hit.x, runner().positionX);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoBeyond,
                         ::testing::Values(BeyondCase{144.5f, false}, BeyondCase{144.4f, true},
                                           BeyondCase{568.0f, false}, BeyondCase{568.1f, true}));

// The column a spike is filed under and whether that spike may kill.
struct ViewEdgeCase {
    int column;
    bool killed;
};

class HazardViewEdge : public RunFixture, public ::testing::WithParamInterface<ViewEdgeCase> {};

// With the view at 0 its right edge is at 320. Column 320 is still tested and column 321 is not.
TEST_P(HazardViewEdge, HazardsBeyondTheViewsRightEdgeCannotHit) {
    ground(0.0f, 2000.0f);
    DataManager& m = start(false);
    m.setScrolled(0.0f);
    runner().positionX = 312.0f;  // a probe point within reach of a spike at 321
    runner().positionY = 195.0f;
    SpikeData spike;
    spike.position = Point2D(321.0f, 200.0f);
    // The spike stays at x 321 in both cases and only its column changes, so the result depends on
    // the column key and not on the distance to the runner.
    DataHandler::insert(active(), spike, GetParam().column, 0);
    // Equal states before and after stand for a runner that did not move in this frame.
    const PlayerData before = runner();
    EXPECT_EQ(m.checkCollision(runner(), before), GetParam().killed);
}

INSTANTIATE_TEST_SUITE_P(Cases, HazardViewEdge,
                         ::testing::Values(ViewEdgeCase{320, true}, ViewEdgeCase{321, false}));

// Wall and spike are both within reach, so the point of the last hit tells which one was taken:
// 600 - 2.8 + 12.8 = 610, which is also the wall's left edge.
TEST_F(Collision, ASurfaceHitHidesTheHazardsBehindIt) {
    ground(0.0f, 3000.0f);
    DataManager& m = playingAt(600.0f);
    ScaffoldData wall;
    wall.position = Point2D(610.0f, 194.0f);
    wall.size = Size2D(38.0f, 80.0f);
    put(wall, 610);
    SpikeData spike;
    spike.position = Point2D(605.0f, 204.0f);
    put(spike, 605);
    PlayerData before = runner();
    // The runner came 2 units forward in this frame, so it meets the wall from the side.
    before.positionX = 598.0f;
    EXPECT_TRUE(m.checkCollision(runner(), before));
    // The damage point is the front of the lower box (a side hit), not the spike midpoint.
    EXPECT_FLOAT_EQ(m.getLastHit().x, 600.0f - 2.8f + 12.8f);
}

TEST_F(Collision, ABumpAndALethalHitInOneFrameSoundThenShow) {
    ground(0.0f, 3000.0f);
    DataManager& m = playingAt(600.0f);
    BarData ceiling;
    ceiling.position = Point2D(560.0f, 222.0f);
    put(ceiling, 560);
    SpikeData spike;
    spike.position = Point2D(606.0f, 200.0f);
    put(spike, 606);
    // Airborne and rising at 200, just under a bar at 222 and with a spike 6 units ahead, the
    // runner meets both in a single step.
    runner().positionY = 196.0f;
    runner().velocityY = 200.0f;
    runner().isWalking = false;
    // Earlier calls are dropped so that both searches below find only what this frame reported.
    presentation.calls.clear();
    step();
    const auto bump =
        std::find(presentation.calls.begin(), presentation.calls.end(), "boundPlayer");
    const auto shown =
        std::find(presentation.calls.begin(), presentation.calls.end(), "showDamageEffect");
    // Both calls must exist before their order is compared, because a missing one would be the end
    // iterator and could make the comparison pass.
    ASSERT_NE(bump, presentation.calls.end());
    ASSERT_NE(shown, presentation.calls.end());
    EXPECT_LT(bump, shown);
    EXPECT_EQ(presentation.count("killPlayer"), 1);
    EXPECT_FALSE(m.getIsTouchEnabled());
}

TEST_F(Collision, AHidingGhostThatCatchesTheRunnerShowsItself) {
    ground(0.0f, 3000.0f);
    DataManager& m = playingAt(600.0f);
    GhostData ghost;
    // Type 11 is the kind that hides as the view passes. The catch itself reports showGhost for
    // the ghost's column, with no frame stepped.
    ghost.type = 11;
    ghost.position = Point2D(606.0f, 204.0f);
    put(ghost, 606);
    const PlayerData before = runner();
    EXPECT_TRUE(m.checkCollision(runner(), before));
    EXPECT_EQ(objects.count("showGhost@606"), 1);
}

TEST_F(Collision, ASpringThatThrowsTheRunnerSavesItFromAHitInTheSameFrame) {
    ground(0.0f, 3000.0f);
    SpringData spring;
    spring.position = Point2D(612.0f, 205.25f);
    // The spring goes into the stage and is streamed in below with the edge at 547 + 480 = 1027,
    // well past column 612. The spike is put straight into the active set.
    add(spring);
    DataManager& m = playingAt(600.0f);
    m.checkAddObjects(m.getScrolled() + 480.0f);
    SpikeData spike;
    spike.position = Point2D(606.0f, 204.0f);  // within reach this frame only
    put(spike, 606);
    step();
    EXPECT_EQ(objects.count("expandSpring@612"), 1);
    // The throw cancels the whole hit: no kill, no damage effect, and touches stay on.
    EXPECT_EQ(presentation.count("killPlayer"), 0);
    EXPECT_TRUE(presentation.damageEffects.empty());
    EXPECT_TRUE(m.getIsTouchEnabled());
}

TEST_F(Collision, TheCeilingOfTheMoviesTurnsTheRunnerAround) {
    DataManager& m = start(false);
    runner().positionY = 550.0f;
    runner().velocityY = 300.0f;
    EXPECT_TRUE(m.checkCeilInMovie(runner()));
    // From 550 the runner is set back to 544 and its speed changes sign, 300 to -300. At exactly
    // 544 nothing happens, so the limit itself is still free.
    EXPECT_FLOAT_EQ(runner().positionY, 544.0f);
    EXPECT_FLOAT_EQ(runner().velocityY, -300.0f);
    EXPECT_TRUE(runner().isBumped);
    runner().positionY = 544.0f;
    EXPECT_FALSE(m.checkCeilInMovie(runner()));
}

TEST_F(Collision, SideHitsOnlyFromObjectsWhoseRightEdgeIsAhead) {
    ground(0.0f, 3000.0f);
    DataManager& m = playingAt(600.0f);
    BlockData behind;
    behind.position = Point2D(560.0f, 194.0f);  // ends at 580, behind the runner's back
    behind.columns = 1;
    // Five rows starting at walking height would block the way if the block were ahead, so only
    // its right edge at 580 rules it out.
    behind.rows = 5;
    put(behind, 560);
    const PlayerData before = runner();
    EXPECT_FALSE(m.checkCollision(runner(), before));
    EXPECT_TRUE(runner().isWalking);
}

}  // namespace
