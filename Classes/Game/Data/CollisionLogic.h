#pragma once

#include "Classes/Game/Data/ObjectsData.h"
#include "Classes/Game/Data/PlayerData.h"
#include "Engine/Base/Point2D.h"

// Collision tests between the runner and one object, in course units. P is the runner already
// moved by this frame (and changed by the tests: landing, bump, damage flags); Q is the runner
// before this frame's motion (read only). Every test that can kill fills `damage` with the place
// of the hit; it is meaningful only when the test reports a kill. Rectangles are closed.
class CollisionLogic {
  public:
    CollisionLogic() = delete;

    // Hazard of width x height centred on centre; hazard radius (w + h) / 4.
    static bool checkPlayerCollision(const Point2D& centre, PlayerData& p, float width,
                                     float height, Point2D& damage);
    static bool checkPlayerCollision(const SpikeData& o, PlayerData& p, Point2D& damage);
    static bool checkPlayerCollision(const BombData& o, PlayerData& p, Point2D& damage);
    static bool checkPlayerCollision(const TriangleData& o, PlayerData& p, Point2D& damage);
    static bool checkPlayerCollision(const MissileData& o, PlayerData& p, Point2D& damage);
    static bool checkPlayerCollision(const FireData& o, PlayerData& p, Point2D& damage);
    static bool checkPlayerCollision(const GhostData& o, PlayerData& p, Point2D& damage);
    // Touched (the lower half of the hit box meets the spring); changes nothing.
    static bool checkPlayerCollision(const SpringData& o, PlayerData& p);
    // Reaching the goal is decided by the runner's x; never a collision.
    static bool checkPlayerCollision(const GoalData& o, PlayerData& p);

    // Surfaces: landing, head bumps (not grounds) and side hits. The result is "killed".
    static bool checkPlayerCollision(const GroundData& o, PlayerData& p, const PlayerData& q,
                                     Point2D& damage);
    static bool checkPlayerCollision(const BarData& o, PlayerData& p, const PlayerData& q,
                                     Point2D& damage);
    static bool checkPlayerCollision(const ScaffoldData& o, PlayerData& p, const PlayerData& q,
                                     Point2D& damage);
    static bool checkPlayerCollision(const BlockData& o, PlayerData& p, const PlayerData& q,
                                     Point2D& damage);

    // The box test shared by bars (margin 2), scaffolds (4) and blocks (2): W x H at the
    // object's bottom-left position.
    template <typename T>
    static bool checkPlayerCollision(const T& object, PlayerData& p, const PlayerData& q, float W,
                                     float H, float M, Point2D& damage);
};
