/*
 * Exercises the collision tests between a runner and the kinds of object in a stage, with
 * hand-computed coordinates. Point hazards are judged by the distance from a probe on the runner's
 * body, springs by overlap with the lower box, and solid objects by comparing the runner's
 * previous and current states. In the solid-object tests a true result means a fatal hit, with the
 * place written to the damage point; landing and head bumps return false and change the runner
 * instead. Runners are rebuilt between cases because a hit or a landing alters them.
 */
#include <gtest/gtest.h>

#include "Classes/Game/Data/CollisionLogic.h"
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/PlayerLogic.h"

namespace {

// The runner of the examples: back 2.8, front 10, height 24 (radius 6.4, lower box 12.8 x 12).
PlayerData runnerAt(float x, float y, float vy = 0.0f) {
    // initPlayer comes first, since it sets up the whole record and the position and speed are
    // then laid over it. The position is at the feet, and the lower box runs from x - 2.8 to x +
    // 10.
    PlayerData p;
    PlayerLogic::initPlayer(p);
    p.positionX = x;
    p.positionY = y;
    p.velocityY = vy;
    return p;
}

// The probe's x is 90 - 2.8 + 6.4 = 93.6 and its y is half the height above the feet, 207. Halfway
// to the spike at (100, 200) lies (96.8, 203.5).
TEST(CollisionHazard, SpikeKillsWithinReachAndReportsTheMidpoint) {
    SpikeData spike;
    spike.position = Point2D(100.0f, 200.0f);
    PlayerData p = runnerAt(90.0f, 195.0f);
    Point2D damage;
    ASSERT_TRUE(CollisionLogic::checkPlayerCollision(spike, p, damage));
    EXPECT_TRUE(p.isDamaged);
    EXPECT_NEAR(damage.x, 96.8f, 1e-4f);
    EXPECT_NEAR(damage.y, 203.5f, 1e-4f);
}

// The expected flag is compared with both the return value and isDamaged, so a miss must also
// leave the runner unmarked.
struct HazardCase {
    const char* name;
    float runnerX;
    float runnerY;
    bool killed;
};

class SpikeReach : public ::testing::TestWithParam<HazardCase> {};

// Near the limit a small shift in x decides. With the feet at 210 the lower circle is centred at
// 216.4: a runner at x 97 has it at 100.6, 16.41 from the spike and within 16.65, while at x 100
// it is at 103.6, 16.79 away and clear.
TEST_P(SpikeReach, ByDistanceFromTheProbe) {
    SpikeData spike;
    spike.position = Point2D(100.0f, 200.0f);
    PlayerData p = runnerAt(GetParam().runnerX, GetParam().runnerY);
    Point2D damage;
    EXPECT_EQ(CollisionLogic::checkPlayerCollision(spike, p, damage), GetParam().killed);
    EXPECT_EQ(p.isDamaged, GetParam().killed);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpikeReach,
                         ::testing::Values(
                             // Feet above the spike's reach: no distance test at all.
                             HazardCase{"FeetAboveReach", 100.0f, 211.0f, false},
                             HazardCase{"FeetJustInReach", 97.0f, 210.0f, true},
                             HazardCase{"FeetInReachProbeTooFar", 100.0f, 210.0f, false},
                             // Head below the spike's reach.
                             HazardCase{"HeadBelowReach", 100.0f, 165.0f, false},
                             // Probe 16.65 away or more: (R + r) is a strict bound.
                             HazardCase{"FarLeft", 80.0f, 200.0f, false},
                             HazardCase{"Touching", 87.0f, 195.0f, true},
                             HazardCase{"AboveHeadCentre", 100.0f, 170.0f, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Triangles stand 22 apart, so the third is centred at x 144, close to the probe at 143.6. With a
// count of 1 just the triangle at 100 is left, and the same runner is out of reach.
TEST(CollisionHazard, RowsAndColumnsTestEveryPiece) {
    TriangleData row;
    row.position = Point2D(100.0f, 200.0f);
    row.count = 3;
    PlayerData p = runnerAt(140.0f, 195.0f);  // near the third triangle only
    Point2D damage;
    EXPECT_TRUE(CollisionLogic::checkPlayerCollision(row, p, damage));
    row.count = 1;
    // The runner is made anew because the hit above has marked it as damaged.
    p = runnerAt(140.0f, 195.0f);
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(row, p, damage));

    FireData fire;
    fire.position = Point2D(300.0f, 0.0f);
    fire.count = 3;
    fire.isMoving = true;
    fire.currentY = 200.0f;  // segments centred at 207.5, 222.5, 237.5 whatever position.y is
    p = runnerAt(296.0f, 230.0f);
    EXPECT_TRUE(CollisionLogic::checkPlayerCollision(fire, p, damage));
    // Three segments of 15 from 200 end at 245, so feet at 262 are well above the column.
    p = runnerAt(296.0f, 262.0f);
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(fire, p, damage));
    fire.isMoving = false;  // a still column stands on position.y
    p = runnerAt(296.0f, 230.0f);
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(fire, p, damage));
}

// The type decides which coordinates count: the design position for 0 and 11, the current position
// for 1, the ring of angles for 21, and none for 5.
TEST(CollisionHazard, GhostsByType) {
    GhostData ghost;
    ghost.position = Point2D(100.0f, 200.0f);
    Point2D damage;
    for (int type : {0, 11}) {
        ghost.type = type;
        PlayerData p = runnerAt(95.0f, 195.0f);
        EXPECT_TRUE(CollisionLogic::checkPlayerCollision(ghost, p, damage)) << type;
    }
    ghost.type = 5;  // inert
    PlayerData p = runnerAt(95.0f, 195.0f);
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(ghost, p, damage));
    ghost.type = 1;  // drifting: tested where it is now, not where it was designed
    ghost.currentX = 400.0f;
    ghost.currentY = 200.0f;
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(ghost, p, damage));
    p = runnerAt(395.0f, 195.0f);
    EXPECT_TRUE(CollisionLogic::checkPlayerCollision(ghost, p, damage));

    GhostData ring;
    ring.type = 21;
    ring.position = Point2D(500.0f, 300.0f);
    // Fills in the radius and angles from which the ring's ghosts are placed, so it must run
    // before the ring is tested.
    DataHandler::initBufferData(ring);  // ghosts at (500, 370) and (500, 230)
    p = runnerAt(497.0f, 220.0f);
    EXPECT_TRUE(CollisionLogic::checkPlayerCollision(ring, p, damage));
    // The body covers 280 to 304, which includes the ring's centre at 300; a hit here would mean
    // the centre itself was being treated as a ghost.
    p = runnerAt(497.0f, 280.0f);  // inside the ring, between its ghosts
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(ring, p, damage));
}

// The design x of 1000 is far from the runner, so a hit can come only from the current x of 600.
TEST(CollisionHazard, MissileAtItsCurrentX) {
    MissileData m;
    m.position = Point2D(1000.0f, 205.0f);
    m.currentX = 600.0f;
    PlayerData p = runnerAt(595.0f, 195.0f);
    Point2D damage;
    EXPECT_TRUE(CollisionLogic::checkPlayerCollision(m, p, damage));
}

// Touching edges count as contact: 180.5 + 10 = 190.5 meets the spring's left side exactly, and a
// runner 0.1 further back misses.
TEST(CollisionSpring, TouchedByTheLowerBoxOnly) {
    SpringData spring;
    spring.position = Point2D(200.0f, 205.25f);
    PlayerData p = runnerAt(180.5f, 190.0f);  // front edge 190.5 meets the spring's left 190.5
    EXPECT_TRUE(CollisionLogic::checkPlayerCollision(spring, p));
    p = runnerAt(180.4f, 190.0f);
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(spring, p));
    p = runnerAt(200.0f, 217.0f);  // lower box starts above the spring's top 216.5
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(spring, p));
    EXPECT_FALSE(p.isDamaged);
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(GoalData{}, p));
}

// The position is the lower left corner. With y fixed at 118, a height of 76 puts the top at 194.
GroundData groundAt(float x, float width, float height) {
    GroundData g;
    g.position = Point2D(x, 118.0f);
    g.size = Size2D(width, height);
    return g;
}

// The third argument is the runner before the motion. It falls from 200 to 193, past the top at
// 194, and is set to 190, 4 below the top, with its fall stopped. The rising runner at the same
// place is left as it was, so landing depends on the direction of movement.
TEST(CollisionGround, LandsWhenFallingOntoIt) {
    const GroundData g = groundAt(500.0f, 300.0f, 76.0f);
    const PlayerData q = runnerAt(598.0f, 200.0f, -100.0f);
    PlayerData p = runnerAt(600.0f, 193.0f, -100.0f);
    Point2D damage;
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(g, p, q, damage));
    EXPECT_FLOAT_EQ(p.positionY, 190.0f);
    EXPECT_TRUE(p.isWalking);
    EXPECT_EQ(p.velocityY, 0.0f);

    PlayerData rising = runnerAt(600.0f, 193.0f, 100.0f);
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(g, rising, q, damage));
    EXPECT_FALSE(rising.isWalking);
    EXPECT_FLOAT_EQ(rising.positionY, 193.0f);
}

// The damage point is the right edge of the lower box at half its height: x is 513 and y is 150 +
// 12 / 2 = 156.
TEST(CollisionGround, FaceHitFromTheLeftKillsAtTheFrontOfTheBox) {
    const GroundData g = groundAt(500.0f, 300.0f, 76.0f);
    const PlayerData q = runnerAt(495.0f, 150.0f);
    PlayerData p = runnerAt(503.0f, 150.0f);
    Point2D damage;
    EXPECT_TRUE(CollisionLogic::checkPlayerCollision(g, p, q, damage));
    EXPECT_TRUE(p.isDamaged);
    EXPECT_NEAR(damage.x, 503.0f - 2.8f + 12.8f, 1e-4f);
    EXPECT_NEAR(damage.y, 156.0f, 1e-4f);
}

TEST(CollisionGround, CornerAndPathHits) {
    const GroundData g = groundAt(500.0f, 300.0f, 76.0f);  // top 194, corner at (500, 186)
    // The circle around the feet reaches the corner.
    PlayerData q = runnerAt(493.0f, 176.0f, -10.0f);
    // The circle's centre is (501.6, 181.4), which is 4.87 from the corner and so inside the
    // radius of 6.4. The damage x lies halfway between centre and corner.
    PlayerData p = runnerAt(498.0f, 175.0f, -10.0f);
    Point2D damage;
    EXPECT_TRUE(CollisionLogic::checkPlayerCollision(g, p, q, damage));
    EXPECT_NEAR(damage.x, (501.6f + 500.0f) / 2.0f, 1e-4f);
    // A little higher, the lower box meets the landing strip instead: it lands.
    q = runnerAt(493.0f, 182.0f, -10.0f);
    p = runnerAt(498.0f, 181.0f, -10.0f);
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(g, p, q, damage));
    EXPECT_FLOAT_EQ(p.positionY, 190.0f);
    // A fast rising frame that ends above the face but crossed the edge below the corner is
    // caught by the path test.
    q = runnerAt(470.0f, 150.0f, 10.0f);
    p = runnerAt(530.0f, 185.0f, 10.0f);
    // A front equal to the radius removes the usual 3.6 offset between position and circle centre.
    // The path then crosses x 500 exactly halfway from 470 to 530, at 150 + 35 / 2 = 167.5, which
    // is below the corner at 186.
    p.bodyFront = 6.4f;
    EXPECT_TRUE(CollisionLogic::checkPlayerCollision(g, p, q, damage));
    EXPECT_FLOAT_EQ(damage.x, 500.0f);
    EXPECT_NEAR(damage.y, 167.5f, 1e-4f);
    // Coming from above the corner: no hit.
    q = runnerAt(480.0f, 200.0f, -10.0f);
    p = runnerAt(486.0f, 199.0f, -10.0f);
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(g, p, q, damage));
}

BarData barAt(float x, float y) {
    BarData b;
    b.position = Point2D(x, y);
    return b;
}

// The head rises from 246 to 252, through the underside at 250. The runner is put back to 250 - 24
// = 226 and its speed is reversed, so it starts to fall at once without being killed.
TEST(CollisionBox, HeadBumpUnderABar) {
    const BarData bar = barAt(300.0f, 250.0f);
    const PlayerData q = runnerAt(348.0f, 222.0f, 200.0f);
    PlayerData p = runnerAt(350.0f, 228.0f, 200.0f);
    Point2D damage;
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(bar, p, q, damage));
    EXPECT_TRUE(p.isBumped);
    EXPECT_FLOAT_EQ(p.positionY, 226.0f);
    EXPECT_FLOAT_EQ(p.velocityY, -200.0f);
}

// The resting height is the top less one margin, 270 - 2 = 268. Feet that began the motion below
// 270 - 4 = 266 can no longer land, as the second runner, starting at 264, shows.
TEST(CollisionBox, LandsOnABarFromAbove) {
    const BarData bar = barAt(300.0f, 250.0f);  // top 270, margin 2
    const PlayerData q = runnerAt(348.0f, 272.0f, -50.0f);
    PlayerData p = runnerAt(350.0f, 268.0f, -50.0f);
    Point2D damage;
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(bar, p, q, damage));
    EXPECT_TRUE(p.isWalking);
    EXPECT_FLOAT_EQ(p.positionY, 268.0f);
    // Feet already more than 2 margins below the top before the motion: no landing, no kill
    // from inside (the runner is not coming from the left).
    const PlayerData below = runnerAt(348.0f, 264.0f, -50.0f);
    p = runnerAt(350.0f, 262.0f, -50.0f);
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(bar, p, below, damage));
    EXPECT_FALSE(p.isWalking);
}

TEST(CollisionBox, SideHitOnAScaffold) {
    ScaffoldData scaffold;
    scaffold.position = Point2D(400.0f, 194.0f);
    scaffold.size = Size2D(38.0f, 52.0f);
    PlayerData q = runnerAt(386.0f, 195.0f);
    PlayerData p = runnerAt(389.0f, 195.0f);
    Point2D damage;
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(scaffold, p, q, damage));  // front at 399
    // The current state becomes the previous one, as between two frames. The front then moves from
    // 399 to 402 and passes the face at 400.
    q = p;
    p = runnerAt(392.0f, 195.0f);
    EXPECT_TRUE(CollisionLogic::checkPlayerCollision(scaffold, p, q, damage));
    EXPECT_FLOAT_EQ(damage.x, 392.0f - 2.8f + 12.8f);
    EXPECT_TRUE(p.isDamaged);
}

// Cells are 20 wide and high, so two columns end at x 640 and the runner rests at 214 - 2 = 212.
TEST(CollisionBox, BlockGridUsesItsCells) {
    BlockData block;
    block.position = Point2D(600.0f, 194.0f);
    block.columns = 2;
    block.rows = 1;  // 40 x 20, top 214
    const PlayerData q = runnerAt(620.0f, 216.0f, -30.0f);
    PlayerData p = runnerAt(622.0f, 213.0f, -30.0f);
    Point2D damage;
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(block, p, q, damage));
    EXPECT_TRUE(p.isWalking);
    EXPECT_FLOAT_EQ(p.positionY, 212.0f);
    // Beyond the right end of the grid (x >= 640) there is nothing to stand on.
    PlayerData past = runnerAt(641.0f, 213.0f, -30.0f);
    const PlayerData qPast = runnerAt(639.0f, 216.0f, -30.0f);
    EXPECT_FALSE(CollisionLogic::checkPlayerCollision(block, past, qPast, damage));
    EXPECT_FALSE(past.isWalking);
}

}  // namespace
