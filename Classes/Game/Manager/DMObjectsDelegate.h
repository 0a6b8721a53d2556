#pragma once

#include "Classes/Game/Data/ObjectsData.h"
#include "Engine/Base/Point2D.h"

// What the run simulation tells the objects layer. Records are passed by reference and are
// valid only for the call.
class DMObjectsDelegate {
  public:
    virtual ~DMObjectsDelegate() = default;

    // Objects are shown at their course x minus scrolled.
    virtual void scrollObjects(float scrolled) = 0;
    // setObject right after the record entered the active set; removeObject right before it
    // leaves.
    virtual void setObject(const GroundData& o) = 0;
    virtual void removeObject(const GroundData& o) = 0;
    virtual void setObject(const BarData& o) = 0;
    virtual void removeObject(const BarData& o) = 0;
    virtual void setObject(const ScaffoldData& o) = 0;
    virtual void removeObject(const ScaffoldData& o) = 0;
    virtual void setObject(const BlockData& o) = 0;
    virtual void removeObject(const BlockData& o) = 0;
    virtual void setObject(const TriangleData& o) = 0;
    virtual void removeObject(const TriangleData& o) = 0;
    virtual void setObject(const SpikeData& o) = 0;
    virtual void removeObject(const SpikeData& o) = 0;
    virtual void setObject(const BombData& o) = 0;
    virtual void removeObject(const BombData& o) = 0;
    virtual void setObject(const GhostData& o) = 0;
    virtual void removeObject(const GhostData& o) = 0;
    virtual void setObject(const FireData& o) = 0;
    virtual void removeObject(const FireData& o) = 0;
    virtual void setObject(const MissileData& o) = 0;
    virtual void removeObject(const MissileData& o) = 0;
    virtual void setObject(const SpringData& o) = 0;
    virtual void removeObject(const SpringData& o) = 0;
    virtual void setObject(const GoalData& o) = 0;
    virtual void removeObject(const GoalData& o) = 0;
    virtual void setObject(const SwitcherData& o) = 0;
    virtual void removeObject(const SwitcherData& o) = 0;
    virtual void setObject(const BestRecord& o) = 0;
    virtual void removeObject(const BestRecord& o) = 0;
    // The record's run-time state was advanced or its visibility decided; redraw from it.
    virtual void driftGhost(const GhostData& o) = 0;
    virtual void hideGhost(const GhostData& o) = 0;
    virtual void showGhost(const GhostData& o) = 0;
    virtual void turnGhost(const GhostData& o) = 0;
    virtual void moveFire(const FireData& o) = 0;
    virtual void moveMissile(const MissileData& o) = 0;
    virtual void expandSpring(const SpringData& o) = 0;
    // Course position of the runner's feet.
    virtual void showJumpEffect(const Point2D& position) = 0;
    virtual void showFlyEffect(const Point2D& position, bool rising) = 0;
};
