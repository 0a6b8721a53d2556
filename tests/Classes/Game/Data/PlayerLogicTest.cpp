/*
 * Pins the runner's jump physics and movement rules with concrete numbers. GravityLogic turns a
 * jump height and duration into a gravity and a launch speed, and initPlayer gives a runner its
 * starting position, body and downward acceleration. The setters switch between walking, jumping,
 * flying and dropping by changing speed, acceleration and flags, and the update functions then
 * move the runner by them, so the tests call a setter first and then step or read the fields.
 */
#include <gtest/gtest.h>

#include "Classes/Game/Data/GravityLogic.h"
#include "Classes/Game/Data/PlayerLogic.h"

namespace {

TEST(GravityLogic, FromJumpHeightAndDuration) {
    EXPECT_NEAR(GravityLogic::calcGravityAccelFromHeightAndDuration(42.0f, 0.275f), 1481.0f, 0.1f);
    // Launching at 346.2 against a gravity of 1481 peaks at 346.2 squared / (2 × 1481), about
    // 40.5, which is the height the flight test below measures.
    EXPECT_NEAR(GravityLogic::calcInitVelocityFromHeightAndDuration(42.0f, 0.275f), 346.2f, 0.05f);
    // A negative height gives no launch speed but still a negative gravity, so callers cannot rely
    // on both being zero. A zero duration gives zero gravity instead of a division by zero.
    EXPECT_EQ(GravityLogic::calcInitVelocityFromHeightAndDuration(-1.0f, 0.275f), 0.0f);
    EXPECT_LT(GravityLogic::calcGravityAccelFromHeightAndDuration(-1.0f, 0.275f), 0.0f);
    EXPECT_EQ(GravityLogic::calcGravityAccelFromHeightAndDuration(42.0f, 0.0f), 0.0f);
    EXPECT_EQ(GravityLogic::calcInitVelocityFromHeightAndDuration(42.0f, -1.0f), 0.0f);
}

PlayerData fresh() {
    PlayerData p;
    PlayerLogic::initPlayer(p);
    return p;
}

TEST(PlayerLogic, InitialRunner) {
    const PlayerData p = fresh();
    EXPECT_FLOAT_EQ(p.accelY, -p.gravity);
    EXPECT_EQ(p.positionX, 53.0f);
    EXPECT_EQ(p.positionY, 190.0f);
    EXPECT_EQ(p.bodyBack, 2.8f);
    EXPECT_EQ(p.bodyFront, 10.0f);
    EXPECT_EQ(p.bodyHeight, 24.0f);
    EXPECT_FALSE(p.isWalking);
}

TEST(PlayerLogic, MotionIsSemiExplicitAndOnlyInTheAir) {
    PlayerData p = fresh();
    p.velocityY = 100.0f;
    PlayerLogic::updatePlayerWithoutCollision(p, 0.1f, 1.0f);
    // Running covers 180 units a second: 53 + 180 × 0.1 = 71. The weight scales that, so the walk
    // at 1.5 below covers 27 and ends at 80.
    EXPECT_FLOAT_EQ(p.positionX, 71.0f);
    EXPECT_FLOAT_EQ(p.positionY, 200.0f);  // the old speed moves first
    EXPECT_FLOAT_EQ(p.velocityY, 100.0f - p.gravity * 0.1f);

    PlayerData walking = fresh();
    PlayerLogic::setPlayerWalk(walking);
    PlayerLogic::updatePlayerWithoutCollision(walking, 0.1f, 1.5f);
    EXPECT_FLOAT_EQ(walking.positionX, 80.0f);
    EXPECT_FLOAT_EQ(walking.positionY, 190.0f);

    PlayerLogic::setPlayerFly(walking);  // flying while still flagged walking moves vertically
    PlayerLogic::updatePlayerWithoutCollision(walking, 0.1f, 1.0f);
    EXPECT_GT(walking.positionY, 190.0f);

    PlayerData slow = fresh();
    PlayerLogic::updatePlayerSlowly(slow, 0.2f, 1.5f);
    // The slow update covers 15 units here, where normal running at the same step and weight would
    // cover 54.
    EXPECT_FLOAT_EQ(slow.positionX, 68.0f);
}

// The weight acts like a faster clock on both speed and position, so the path keeps its height and
// the frame count shrinks to 1 / 1.5, two thirds.
TEST(PlayerLogic, AJumpAtWeightOneAndAHalfIsAsHighButFaster) {
    auto flight = [](float weight) {
        PlayerData p = fresh();
        PlayerLogic::setPlayerJump(p);
        float top = p.positionY;
        int frames = 0;
        // Ends at the first frame below the starting height; the cap of 1000 frames stops the loop
        // if the runner does not come down.
        while (p.positionY >= 190.0f && frames < 1000) {
            PlayerLogic::updatePlayerWithoutCollision(p, 1.0f / 600.0f, weight);
            top = std::max(top, p.positionY);
            ++frames;
        }
        return std::pair<float, int>(top, frames);
    };
    const auto [topOne, framesOne] = flight(1.0f);
    const auto [topFast, framesFast] = flight(1.5f);
    EXPECT_NEAR(topOne, topFast, 0.3f);
    EXPECT_NEAR(topOne - 190.0f, 40.5f, 0.5f);
    EXPECT_NEAR(static_cast<float>(framesFast) / static_cast<float>(framesOne), 2.0f / 3.0f, 0.01f);
}

TEST(PlayerLogic, SingleJumpRules) {
    PlayerData p = fresh();
    p.actionType = 0;
    EXPECT_TRUE(PlayerLogic::canPlayerJump(p));
    PlayerLogic::setPlayerJump(p);
    EXPECT_EQ(p.jumpCount, 1);
    EXPECT_EQ(p.bodyFront, 6.4f);
    EXPECT_FALSE(PlayerLogic::canPlayerJump(p));  // already in the air after a jump
    PlayerData walkedOff = fresh();
    // Dropping off an edge leaves the jump count unspent, unlike setPlayerJump above.
    PlayerLogic::setPlayerDrop(walkedOff);
    EXPECT_TRUE(PlayerLogic::canPlayerJump(walkedOff));  // one jump left after walking off
    walkedOff.isDamaged = true;
    EXPECT_FALSE(PlayerLogic::canPlayerJump(walkedOff));
    PlayerData multi = fresh();
    multi.actionType = 1;
    // With action type 1 the jump count does not block another jump, even at 5.
    multi.jumpCount = 5;
    EXPECT_TRUE(PlayerLogic::canPlayerJump(multi));
}

TEST(PlayerLogic, FlyFallAndSprings) {
    PlayerData p = fresh();
    PlayerLogic::setPlayerWalk(p);
    PlayerLogic::setPlayerFly(p);
    EXPECT_TRUE(p.isFlying);
    // Taking off from the ground gives a quarter of the jump speed as a first lift; in the air, as
    // tested below, the current speed is kept.
    EXPECT_FLOAT_EQ(p.velocityY, p.jumpVelocity * 0.25f);
    EXPECT_TRUE(PlayerLogic::isPlayerRising(p));
    PlayerLogic::setPlayerFall(p);
    EXPECT_FLOAT_EQ(p.accelY, -p.gravity * 0.25f);
    EXPECT_FALSE(PlayerLogic::isPlayerRising(p));

    PlayerData air = fresh();
    air.velocityY = -50.0f;
    PlayerLogic::setPlayerFly(air);  // in the air: only the acceleration changes
    EXPECT_FLOAT_EQ(air.velocityY, -50.0f);

    PlayerData spring = fresh();
    PlayerLogic::setPlayerSpringJump(spring);
    EXPECT_FLOAT_EQ(spring.velocityY, 2.0f * spring.jumpVelocity);
    EXPECT_EQ(spring.jumpCount, 1);

    PlayerData springFly = fresh();
    springFly.bodyFront = 10.0f;
    PlayerLogic::setPlayerSpringFly(springFly);
    EXPECT_FLOAT_EQ(springFly.velocityY, springFly.jumpVelocity);
    EXPECT_TRUE(springFly.isFlying);
    // A spring flight does not use up a jump and leaves the body front alone, while a spring jump
    // counts as one and launches twice as fast.
    EXPECT_EQ(springFly.jumpCount, 0);
    EXPECT_EQ(springFly.bodyFront, 10.0f);

    // A strong drop cancels a fast climb but leaves a slow one of 10 as it is; the exact threshold
    // is not pinned here.
    PlayerData strong = fresh();
    strong.velocityY = strong.jumpVelocity * 2.0f;
    PlayerLogic::setPlayerDropStrongly(strong);
    EXPECT_EQ(strong.velocityY, 0.0f);
    PlayerData gentle = fresh();
    gentle.velocityY = 10.0f;
    PlayerLogic::setPlayerDropStrongly(gentle);
    EXPECT_EQ(gentle.velocityY, 10.0f);
}

}  // namespace
