#pragma once

#include "Classes/Game/Data/PlayerData.h"

// The runner's motion rules. Horizontal speed 180 units/s (50 in the ending's slow walk), all
// motion scaled by dt (seconds) and the run's weight.
class PlayerLogic {
  public:
    PlayerLogic() = delete;

    static bool initPlayer(PlayerData& p);
    static void initPlayerPositionX(PlayerData& p);
    static void updatePlayerWithoutCollision(PlayerData& p, float dt, float weight);
    static void updatePlayerSlowly(PlayerData& p, float dt, float weight);
    static bool canPlayerJump(const PlayerData& p);
    static void setPlayerJump(PlayerData& p);
    static void setPlayerWalk(PlayerData& p);
    static void setPlayerDrop(PlayerData& p);
    static void setPlayerDropStrongly(PlayerData& p);
    static void setPlayerSpringJump(PlayerData& p);
    static void setPlayerFly(PlayerData& p);
    static void setPlayerFall(PlayerData& p);
    static void setPlayerSpringFly(PlayerData& p);
    static void copyPlayer(const PlayerData& from, PlayerData& to) { to = from; }
    static void setPlayerPositionX(PlayerData& p, float x) { p.positionX = x; }
    static bool isPlayerWalking(const PlayerData& p) { return p.isWalking; }
    static bool isPlayerJumping(const PlayerData& p) { return p.jumpCount > 0; }
    // True while the fly touch is held (upward acceleration), whatever the speed's sign.
    static bool isPlayerRising(const PlayerData& p) { return p.accelY > 0.0f; }
};
