/*
 * Pins the sizes, anchors and default records that DataHandler supplies for stage objects. Sizes
 * are either fixed per kind or built from a count, a grid or a ring radius, and the anchor says
 * where the position lies within that size. The other tests cover when goals and record markers
 * count as active, the default opening of a stage, and how ring and cursor records behave when
 * copied or compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Classes/Game/Data/DataHandler.h"

namespace {

// A triangle is 22 wide, so four measure 88. The position is the centre of the first one, half a
// triangle into the row, which makes the anchor 0.5 / 4 = 0.125 and the right edge 100 + 88 *
// 0.875 = 177.
TEST(DataHandlerGeometry, TriangleRowOfFourMeasuresEightyEightAndAnchorsAtItsFirstTriangle) {
    TriangleData row;
    row.position = Point2D(100.0f, 50.0f);
    row.count = 4;
    const Size2D size = DataHandler::getObjectsSize(row);
    const Point2D anchor = DataHandler::getObjectsAnchor(row);
    EXPECT_EQ(size, Size2D(88.0f, 19.0f));
    EXPECT_FLOAT_EQ(anchor.x, 0.5f / 4.0f);
    EXPECT_FLOAT_EQ(anchor.y, 0.5f);
    // Right edge = x + width (1 - anchor x): the first triangle's centre plus 3.5 triangles.
    EXPECT_FLOAT_EQ(row.position.x + size.width * (1.0f - anchor.x), 177.0f);
}

// A ring spans twice its radius plus one ghost: 2 * 170 + 21 = 361 by 2 * 170 + 20 = 360.
// initBufferData has to run first, because the radius is a run-time field.
TEST(DataHandlerGeometry, RingGhostsMeasureTheirWholeRingStillGhostsOnlyThemselves) {
    GhostData ring;
    ring.type = 22;
    DataHandler::initBufferData(ring);
    EXPECT_EQ(DataHandler::getObjectsSize(ring), Size2D(361.0f, 360.0f));

    GhostData still;
    still.type = 0;
    // The still ghost is given the same radius as the ring, so a size that ignored the type would
    // come out as 361.
    still.radius = 170.0f;  // run-time fields do not matter for a still ghost
    EXPECT_EQ(DataHandler::getObjectsSize(still), Size2D(21.0f, 20.0f));
}

// Blocks grow by 20 per cell and fire by 15 per segment. Fire and goals are anchored at the middle
// of their foot, bars at their lower left corner.
TEST(DataHandlerGeometry, FixedSizesAndAnchorsOfEveryKind) {
    BlockData block;
    block.columns = 3;
    block.rows = 2;
    FireData fire;
    fire.count = 4;
    EXPECT_EQ(DataHandler::getObjectsSize(block), Size2D(60.0f, 40.0f));
    EXPECT_EQ(DataHandler::getObjectsSize(fire), Size2D(12.0f, 60.0f));
    EXPECT_EQ(DataHandler::getObjectsAnchor(fire), Point2D(0.5f, 0.0f));
    EXPECT_EQ(DataHandler::getObjectsSize(SpikeData{}), Size2D(21.0f, 20.0f));
    EXPECT_EQ(DataHandler::getObjectsSize(BombData{}), Size2D(17.0f, 20.0f));
    EXPECT_EQ(DataHandler::getObjectsSize(MissileData{}), Size2D(30.0f, 18.5f));
    EXPECT_EQ(DataHandler::getObjectsSize(SpringData{}), Size2D(19.0f, 22.5f));
    EXPECT_EQ(DataHandler::getObjectsSize(GoalData{}), Size2D(17.0f, 173.0f));
    EXPECT_EQ(DataHandler::getObjectsAnchor(GoalData{}), Point2D(0.5f, 0.0f));
    EXPECT_EQ(DataHandler::getObjectsSize(SwitcherData{}), Size2D(167.0f, 450.0f));
    EXPECT_EQ(DataHandler::getObjectsSize(PipeData{}), Size2D(30.5f, 54.0f));
    EXPECT_EQ(DataHandler::getObjectsAnchor(BarData{}), Point2D(0.0f, 0.0f));
}

// Half a triangle divided by a count of 0 would be infinite and would spread into positions
// computed from the anchor.
TEST(DataHandlerGeometry, AnEmptyTriangleRowHasAFiniteAnchor) {
    TriangleData empty;
    empty.count = 0;
    const Point2D anchor = DataHandler::getObjectsAnchor(empty);
    EXPECT_TRUE(std::isfinite(anchor.x));
    EXPECT_EQ(DataHandler::getObjectsSize(empty).width, 0.0f);
}

// An x above zero makes a goal active; zero and negative values mean there is none. Record markers
// treat 0 and -1 the same way, and a marker made from a number starts as not passed.
TEST(DataHandlerGeometry, ActivityOfGoalsAndMarkers) {
    GoalData goal;
    EXPECT_FALSE(DataHandler::isGoalActive(goal));
    goal.position.x = -5.0f;
    EXPECT_FALSE(DataHandler::isGoalActive(goal));
    goal.position.x = 0.5f;
    EXPECT_TRUE(DataHandler::isGoalActive(goal));

    EXPECT_FALSE(DataHandler::getIsActive(BestRecord{0, false}));
    EXPECT_FALSE(DataHandler::getIsActive(BestRecord{-1, false}));
    const BestRecord marker = DataHandler::convertIntToData(250);
    EXPECT_EQ(marker.positionX, 250);
    EXPECT_FALSE(marker.isPassed);
    EXPECT_EQ(DataHandler::convertDataToInt(marker), 250);
}

// The opening ground reaches from 0 to 300 with its top at 118 + 76 = 194, and the switcher refers
// to it by key 0.
TEST(DataHandlerGeometry, DefaultOpeningIsAGroundAndAnOpeningSwitcherAtZero) {
    const GroundData ground = DataHandler::getDefaultStartGround();
    EXPECT_EQ(ground.position, Point2D(0.0f, 118.0f));
    EXPECT_EQ(ground.size, Size2D(300.0f, 76.0f));
    const SwitcherData opening = DataHandler::getDefaultStartSwitcher();
    EXPECT_TRUE(opening.isStart);
    EXPECT_EQ(opening.groundKey, 0);
    EXPECT_EQ(opening.positionX, 0.0f);
}

// The copy must own its angles. If both records shared them, turning one ring would turn the
// other.
TEST(Records, CopyingARingGhostCopiesItsAngles) {
    GhostData ring;
    ring.type = 21;
    DataHandler::initBufferData(ring);
    GhostData copy = ring;
    copy.angles[0] = 5.0f;
    EXPECT_FLOAT_EQ(ring.angles[0], 90.0f);
}

// memcmp looks at each byte, padding included, so once stage and mode are reset the two
// constructors must leave identical memory. A member that held a pointer or was left unset would
// break this.
TEST(Records, CursorRecordsDifferOnlyInStageAndMode) {
    const UserObjectsData plain;
    const UserObjectsData built(3, 1);
    EXPECT_EQ(built.stageId, 3);
    EXPECT_EQ(built.mode, 1);
    UserObjectsData normalised = built;
    normalised.stageId = 0;
    normalised.mode = 0;
    EXPECT_EQ(std::memcmp(&normalised, &plain, sizeof plain), 0);
}

}  // namespace
