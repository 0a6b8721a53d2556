/*
 * Follows the moving stage objects from their starting values through single time steps.
 * initBufferData derives the run-time fields from the type and design position, a weighted start
 * then replaces the starting x, and the move functions advance the object by time multiplied by
 * weight. Ghosts and fire turn at their limits, missiles fly straight on, and rings change their
 * angles without any weight. The ring positions rest on TrigonManager's table of whole degrees,
 * which is tested last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Manager/TrigonManager.h"

namespace {

// Type and position must be set before initBufferData, which computes the starting x from them.
GhostData drifting(float x, float y) {
    GhostData g;
    g.type = 1;
    g.position = Point2D(x, y);
    DataHandler::initBufferData(g);
    return g;
}

// A design x and weight with the starting x expected for a ghost and for a missile. Both are
// checked from one row because they share the same window rule at different speeds.
struct LeadIn {
    float x;
    float weight;
    float ghostX;
    float missileX;
};

class LeadInStart : public ::testing::TestWithParam<LeadIn> {};

// The lead is a distance divided by a speed, times the object's own speed. The distance is x - 53
// for x between 53 and 480 and otherwise 427; the divisor is 210 for ghosts and 250 for missiles,
// each times the weight. At x 300 a ghost gets 247 / 210 * 30 = 35.29 and starts at 335.29.
TEST_P(LeadInStart, DriftingGhostsAndMissilesStartAheadOfTheirDesignX) {
    const LeadIn& c = GetParam();
    GhostData ghost = drifting(c.x, 200.0f);
    MissileData missile;
    missile.position = Point2D(c.x, 250.0f);
    DataHandler::initBufferData(missile);
    // The weighted start is measured from the design x again and not added to the first lead: at x
    // 1000 and weight 1.5 the ghost starts at 1040.67, not beyond 1061.
    if (c.weight != 1.0f) {
        DataHandler::initBufferDataWithWeight(ghost, c.weight);
        DataHandler::initBufferDataWithWeight(missile, c.weight);
    }
    EXPECT_NEAR(ghost.currentX, c.ghostX, 0.01f);
    EXPECT_NEAR(missile.currentX, c.missileX, 0.01f);
    // The weight shortens the lead but does not enter the stored speeds; it is applied when the
    // object moves.
    EXPECT_FLOAT_EQ(ghost.velocityX, -30.0f);
    EXPECT_FLOAT_EQ(missile.velocityX, -70.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeadInStart,
                         ::testing::Values(LeadIn{300.0f, 1.0f, 335.2857f, 369.16f},
                                           LeadIn{1000.0f, 1.0f, 1061.0f, 1119.56f},
                                           // Exactly 53 is outside the window (the test is strict).
                                           LeadIn{53.0f, 1.0f, 114.0f, 53.0f + 70.0f * 1.708f},
                                           LeadIn{480.0f, 1.0f, 541.0f, 480.0f + 70.0f * 1.708f},
                                           LeadIn{1000.0f, 1.5f, 1040.6667f,
                                                  1000.0f + 70.0f * (427.0f / 375.0f)},
                                           LeadIn{300.0f, 1.5f, 300.0f + 30.0f * (247.0f / 315.0f),
                                                  300.0f + 70.0f * (247.0f / 375.0f)}));

// Height and vertical speed are set to values in the middle of a bob to show that just the x is
// recomputed. A still ghost has no starting x to adjust and keeps 0.
TEST(Kinematics, WeightedStartLeavesTheBobAlone) {
    GhostData g = drifting(1000.0f, 200.0f);
    g.currentY = 230.0f;
    g.velocityY = -25.0f;
    DataHandler::initBufferDataWithWeight(g, 1.5f);
    EXPECT_FLOAT_EQ(g.currentY, 230.0f);
    EXPECT_FLOAT_EQ(g.velocityY, -25.0f);
    GhostData still;
    still.type = 0;
    DataHandler::initBufferDataWithWeight(still, 1.5f);
    EXPECT_EQ(still.currentX, 0.0f);
}

// The bob spans 50 above the design y, so the upper limit is 250. The step is cut off there, the
// direction reverses and a rest of 0.25 begins, while x still moves the full 30 * 0.1 = 3 in that
// frame.
TEST(Kinematics, DriftingGhostTurnsAtTheTopAndRests) {
    GhostData g = drifting(500.0f, 200.0f);
    g.currentY = 249.0f;
    const float x = g.currentX;
    DataHandler::driftGhost(g, 0.05f, 2.0f);  // dt x w = 0.1: would reach 251.5
    EXPECT_FLOAT_EQ(g.currentY, 250.0f);
    EXPECT_FLOAT_EQ(g.velocityY, -25.0f);
    EXPECT_FLOAT_EQ(g.pauseTime, 0.25f);
    EXPECT_FLOAT_EQ(g.currentX, x - 3.0f);
    DataHandler::driftGhost(g, 0.1f, 1.0f);  // resting: no move at all
    EXPECT_FLOAT_EQ(g.currentX, x - 3.0f);
    EXPECT_FLOAT_EQ(g.currentY, 250.0f);
    EXPECT_NEAR(g.pauseTime, 0.15f, 1e-6f);
    DataHandler::driftGhost(g, 0.3f, 1.0f);  // a long frame ends the rest at 0, not below
    EXPECT_EQ(g.pauseTime, 0.0f);
    EXPECT_FLOAT_EQ(g.currentX, x - 3.0f);
    // Movement starts again in the frame after the rest has run out: 250 - 25 * 0.1 = 247.5.
    DataHandler::driftGhost(g, 0.1f, 1.0f);
    EXPECT_FLOAT_EQ(g.currentY, 247.5f);
}

// The design y is the lower limit. The step would reach 198.5, so the ghost is held at 200 and
// rests before rising.
TEST(Kinematics, DriftingGhostTurnsAtTheBottom) {
    GhostData g = drifting(500.0f, 200.0f);
    g.currentY = 201.0f;
    g.velocityY = -25.0f;
    DataHandler::driftGhost(g, 0.1f, 1.0f);
    EXPECT_FLOAT_EQ(g.currentY, 200.0f);
    EXPECT_FLOAT_EQ(g.velocityY, 25.0f);
    EXPECT_FLOAT_EQ(g.pauseTime, 0.25f);
}

// A step of 0.1 moves the column 10.5. From 415 it would pass the upper limit of 420, and from 150
// the lower limit of 145, so it is held at the limit and turned.
TEST(Kinematics, FireColumnsTurnAtBothLimits) {
    FireData f;
    f.count = 4;
    f.isMoving = true;
    f.position = Point2D(10.0f, 300.0f);
    DataHandler::initBufferData(f);
    EXPECT_FLOAT_EQ(f.currentY, 300.0f);
    EXPECT_FLOAT_EQ(f.velocityY, 105.0f);
    f.currentY = 415.0f;
    DataHandler::moveFire(f, 0.1f, 1.0f);
    EXPECT_FLOAT_EQ(f.currentY, 420.0f);  // 480 - 15 x 4
    EXPECT_FLOAT_EQ(f.velocityY, -105.0f);
    f.currentY = 150.0f;
    DataHandler::moveFire(f, 0.1f, 1.0f);
    EXPECT_FLOAT_EQ(f.currentY, 145.0f);
    EXPECT_FLOAT_EQ(f.velocityY, 105.0f);
    // Fire does not rest after turning: the very next step moves it by 105 * 0.15 = 15.75.
    DataHandler::moveFire(f, 0.1f, 1.5f);
    EXPECT_FLOAT_EQ(f.currentY, 145.0f + 15.75f);

    // A still column keeps its run-time fields at 0, so its place has to be taken from the
    // position.
    FireData still;
    still.position = Point2D(0.0f, 200.0f);
    DataHandler::initBufferData(still);
    EXPECT_EQ(still.currentY, 0.0f);
    EXPECT_EQ(still.velocityY, 0.0f);
}

// The distance is 70 * 0.5 * 1.5 = 52.5 to the left.
TEST(Kinematics, MissilesFlyLeftWithTheWeight) {
    MissileData m;
    m.position = Point2D(1000.0f, 250.0f);
    DataHandler::initBufferData(m);
    const float start = m.currentX;
    DataHandler::moveMissile(m, 0.5f, 1.5f);
    EXPECT_FLOAT_EQ(m.currentX, start - 52.5f);
}

// Type 22 has four groups of four ghosts, 9 degrees apart inside a group and starting at each
// quarter turn. After one second at 40 degrees per second the fourth ghost goes from 27 to 67.
TEST(Kinematics, RingsHoldTheirAnglesAndTurnWithoutWeight) {
    GhostData ring;
    ring.type = 22;
    DataHandler::initBufferData(ring);
    const float expected[] = {0,   9,   18,  27,  90,  99,  108, 117,
                              180, 189, 198, 207, 270, 279, 288, 297};
    ASSERT_EQ(ring.angles.size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(ring.angles[i], expected[i]);
    }
    DataHandler::turnGhost(ring, 1.0f);
    EXPECT_FLOAT_EQ(ring.angles[3], 67.0f);

    GhostData big;
    big.type = 23;
    DataHandler::initBufferData(big);
    EXPECT_EQ(big.angles.size(), 24u);
    // Entry 5 is still in the first group, 5 * 9 = 45, so the groups of type 23 hold at least six
    // ghosts.
    EXPECT_FLOAT_EQ(big.angles[5], 45.0f);
    EXPECT_FLOAT_EQ(big.angularSpeed, 40.0f);

    GhostData small;
    small.type = 21;
    small.position = Point2D(500.0f, 300.0f);
    DataHandler::initBufferData(small);
    EXPECT_FLOAT_EQ(small.radius, 70.0f);
    const Point2D top = DataHandler::calcGhostPosition(small, 0);
    // The table's cosine is used in the expected value because the cosine of 90 degrees is not
    // exactly zero in float.
    EXPECT_FLOAT_EQ(top.x, 500.0f + 70.0f * TrigonManager::getInstance()->cos(90.0f));
    EXPECT_FLOAT_EQ(top.y, 370.0f);
    // The small ring has two ghosts, so 2 and -1 are outside its angles; both give the ring's
    // centre instead of reading past the list.
    EXPECT_EQ(DataHandler::calcGhostPosition(small, 2), small.position);
    EXPECT_EQ(DataHandler::calcGhostPosition(small, -1), small.position);
}

TEST(TrigonManager, LooksUpByTruncatedWrappedDegree) {
    TrigonManager* t = TrigonManager::getInstance();
    EXPECT_EQ(t->sin(450.7f), t->sin(90.0f));
    EXPECT_EQ(t->cos(-90.2f), t->cos(270.0f));
    EXPECT_EQ(t->sin(359.9f), t->sin(359.0f));
    EXPECT_EQ(t->sin(-0.5f), t->sin(0.0f));
    EXPECT_EQ(t->sin(-720.0f), t->sin(0.0f));
    EXPECT_FLOAT_EQ(t->sin(90.0f), 1.0f);
    EXPECT_EQ(t->getSinTable().size(), 360u);
    // Entry d is taken at the float nearest d pi / 180.
    EXPECT_EQ(t->sin(37.0f), std::sin(static_cast<float>(37 * 0.017453292519943295)));
    EXPECT_EQ(t->getValue(t->getCosTable(), 725.0f), t->cos(5.0f));
    EXPECT_EQ(t->sin(1e30f), t->sin(1e30f));  // huge angles still land in the table
}

}  // namespace
