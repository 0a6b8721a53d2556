#pragma once

#include <cstdint>

// The per-run streaming cursors: the column key from which the next addition of each kind
// starts, or -1 when nothing of that kind is left. bestRecord is the saved best distance of
// the stage and mode (whole units), or -1 once its marker has been shown.
struct UserObjectsData {
    std::int32_t stageId = 0;
    std::int32_t mode = 0;
    std::int32_t nextGround = 0;
    std::int32_t nextBar = 0;
    std::int32_t nextScaffold = 0;
    std::int32_t nextBlock = 0;
    std::int32_t nextTriangle = 0;
    std::int32_t nextSpike = 0;
    std::int32_t nextBomb = 0;
    std::int32_t nextGhost = 0;
    std::int32_t nextFire = 0;
    std::int32_t nextMissile = 0;
    std::int32_t nextSpring = 0;
    std::int32_t nextGoal = 0;
    std::int32_t nextSwitcher = 0;
    std::int32_t bestRecord = 0;

    UserObjectsData() = default;
    UserObjectsData(std::int32_t stage, std::int32_t gameMode) : stageId(stage), mode(gameMode) {}
};
