/*
 * Holds the runner's motion rules as functions that change a PlayerData passed in. initPlayer
 * derives gravity and jump speed once; the setPlayer methods then switch state by setting flags,
 * speed, acceleration and hit box width, and updatePlayerWithoutCollision integrates the result
 * each frame. setPlayerWalk is the reset on landing: it restores full gravity and clears the jump
 * count.
 */
#include "Classes/Game/Data/PlayerLogic.h"

#include "Classes/Game/Data/GravityLogic.h"
#include "Classes/Game/Data/StageCodes.h"

namespace {
constexpr float kJumpHeight = 42.0f;     // units
constexpr float kJumpDuration = 0.275f;  // seconds
constexpr float kRunSpeed = 180.0f;      // units/s
constexpr float kSlowSpeed = 50.0f;      // units/s, the walk to the goal
constexpr float kFrontWalking = 10.0f;
constexpr float kFrontInAir = 6.4f;
}  // namespace

bool PlayerLogic::initPlayer(PlayerData& p) {
    // With the formulas in GravityLogic, 42 units and 0.275 s give a gravity of about 1481 and a
    // jump speed of about 346.
    p.gravity = GravityLogic::calcGravityAccelFromHeightAndDuration(kJumpHeight, kJumpDuration);
    p.accelY = -p.gravity;
    p.jumpVelocity =
        GravityLogic::calcInitVelocityFromHeightAndDuration(kJumpHeight, kJumpDuration);
    p.velocityY = 0.0f;
    p.positionX = 53.0f;
    p.positionY = 190.0f;
    p.jumpCount = 0;
    p.actionType = StageCodes::kSingleJump;
    p.isWalking = false;
    p.isFlying = false;
    p.isDamaged = false;
    p.isBumped = false;
    p.bodyBack = 2.8f;
    p.bodyFront = kFrontWalking;
    p.bodyHeight = 24.0f;
    return true;
}

// Must follow initPlayer, which would put x back to 53.
void PlayerLogic::initPlayerPositionX(PlayerData& p) {
    p.positionX = -10.0f;
}

void PlayerLogic::updatePlayerWithoutCollision(PlayerData& p, float dt, float weight) {
    p.positionX += dt * kRunSpeed * weight;
    // setPlayerFly leaves isWalking set, so isFlying must also let vertical motion through or the
    // runner could not lift off. Position moves with the old speed before the speed changes.
    if (!p.isWalking || p.isFlying) {
        p.positionY += p.velocityY * dt * weight;
        p.velocityY += p.accelY * dt * weight;
    }
}

void PlayerLogic::updatePlayerSlowly(PlayerData& p, float dt, float weight) {
    p.positionX += dt * kSlowSpeed * weight;
}

bool PlayerLogic::canPlayerJump(const PlayerData& p) {
    if (p.isDamaged) {
        return false;
    }
    if (p.actionType != StageCodes::kSingleJump) {
        return true;
    }
    // setPlayerDrop does not count as a jump, so a runner who merely left an edge still has one; a
    // spring jump uses it up.
    return p.jumpCount <= 0;
}

void PlayerLogic::setPlayerJump(PlayerData& p) {
    p.isWalking = false;
    p.jumpCount += 1;
    p.velocityY = p.jumpVelocity;
    p.bodyFront = kFrontInAir;
}

void PlayerLogic::setPlayerWalk(PlayerData& p) {
    p.isWalking = true;
    p.isFlying = false;
    p.jumpCount = 0;
    p.velocityY = 0.0f;
    p.accelY = -p.gravity;
    p.bodyFront = kFrontWalking;
}

// velocityY is kept, so a rising runner slows down under full gravity instead of stopping.
void PlayerLogic::setPlayerDrop(PlayerData& p) {
    p.isWalking = false;
    p.isFlying = false;
    p.accelY = -p.gravity;
    p.bodyFront = kFrontInAir;
}

void PlayerLogic::setPlayerDropStrongly(PlayerData& p) {
    setPlayerDrop(p);
    // Only a speed above a plain jump's, such as a spring's, is cut; an ordinary jump continues.
    if (p.velocityY > p.jumpVelocity) {
        p.velocityY = 0.0f;
    }
}

void PlayerLogic::setPlayerSpringJump(PlayerData& p) {
    p.isWalking = false;
    p.jumpCount += 1;
    p.velocityY = 2.0f * p.jumpVelocity;
    p.bodyFront = kFrontInAir;
}

void PlayerLogic::setPlayerFly(PlayerData& p) {
    p.isFlying = true;
    p.accelY = p.gravity * 0.25f;
    // From the ground a small upward kick of about 87 units/s starts the flight. In the air the
    // current speed is kept, so a fall turns into a climb gradually.
    if (p.isWalking) {
        p.velocityY = p.jumpVelocity * 0.25f;
    }
}

void PlayerLogic::setPlayerFall(PlayerData& p) {
    p.isFlying = true;
    p.accelY = -p.gravity * 0.25f;
}

// Jump speed under a quarter of gravity peaks four times as high as a plain jump, the same height
// setPlayerSpringJump reaches with double speed under full gravity.
void PlayerLogic::setPlayerSpringFly(PlayerData& p) {
    p.isWalking = false;
    p.velocityY = p.jumpVelocity;
    p.isFlying = true;
    p.accelY = -p.gravity * 0.25f;
}
