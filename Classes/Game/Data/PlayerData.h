#pragma once

#include <cstdint>

// The runner's state. positionX is the course x of the middle of its feet, positionY the y of
// its feet. The hit box spans x - bodyBack .. x + bodyFront and y .. y + bodyHeight.
// Speeds are units/s (up positive), accelerations units/s^2.
struct PlayerData {
    float gravity = 0.0f;
    float accelY = 0.0f;
    float jumpVelocity = 0.0f;
    float velocityY = 0.0f;
    float positionX = 0.0f;
    float positionY = 0.0f;
    std::int32_t jumpCount = 0;
    std::int32_t actionType = 0;  // a StageCodes::ActionType
    bool isWalking = false;
    bool isFlying = false;  // the reduced fly/fall acceleration is in force
    bool isDamaged = false;
    bool isBumped = false;
    float bodyBack = 0.0f;
    float bodyFront = 0.0f;
    float bodyHeight = 0.0f;
};
