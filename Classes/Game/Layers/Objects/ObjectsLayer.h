#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Classes/Game/Data/ObjectsData.h"
#include "Classes/Game/Data/PipeData.h"
#include "Classes/Game/Layers/Objects/ObjectRegistry.h"
#include "Classes/Game/Layers/Objects/ObjectsLayerDelegate.h"
#include "Classes/Game/Manager/DMObjectsDelegate.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"

class BarNode;
class BlockNode;
class FireNode;
class GhostNode;
class GroundNode;
class MissileSprite;
class SpringSprite;
class TriangleNode;

// The course objects of a run, one display node per object in the simulation's active window.
// Nodes stand at their course position; the layer itself is shifted left by the scrolled
// distance. Every child's tag equals its z-order (see the constants). Nodes are found again by
// their record's whole-number position (x, then y), so a record's `position` must not change
// while it is shown; moving hazards move through their other fields. Pipe fronts go to the
// delegate (the face layer above the runner). Decides nothing about the run. Design units,
// course coordinates (course x = screen x + scrolled); main thread only.
class ObjectsLayer : public pe::Layer, public DMObjectsDelegate {
  public:
    enum ZOrder : int {
        kBestRecordZ = 0,
        kGroundZ = 1,
        kPlatformZ = 2,  // bars, scaffolds, blocks
        kHazardZ = 3,    // triangles, spikes, bombs, ghosts, fire, missiles
        kSpringPipeZ = 4,
        kGoalFlagZ = 5,
        kPrincessZ = 6,
        kEffectZ = 10,
    };
    // The princess stands this far right of the flag.
    static constexpr float kPrincessOffsetX = 60.0f;
    // A triangle record's position is the centre of the first cell of 22 x 19.
    static constexpr float kTriangleHalfWidth = 11.0f;
    static constexpr float kTriangleHalfHeight = 9.5f;
    static constexpr float kFlyEffectScale = 0.8f;
    // The two halves of a pipe: the back here, the front on the face layer above the runner.
    static constexpr const char* kPipeBackFrame = "main_pipe_1.png";
    static constexpr const char* kPipeFrontFrame = "main_pipe_2.png";

    static std::unique_ptr<ObjectsLayer> create();

    ObjectsLayerDelegate* getDelegate() const { return delegate; }
    void setDelegate(ObjectsLayerDelegate* value) { delegate = value; }

    // DMObjectsDelegate
    void scrollObjects(float scrolled) override;
    void setObject(const GroundData& o) override;
    void removeObject(const GroundData& o) override;
    void setObject(const BarData& o) override;
    void removeObject(const BarData& o) override;
    void setObject(const ScaffoldData& o) override;
    void removeObject(const ScaffoldData& o) override;
    void setObject(const BlockData& o) override;
    void removeObject(const BlockData& o) override;
    void setObject(const TriangleData& o) override;
    void removeObject(const TriangleData& o) override;
    void setObject(const SpikeData& o) override;
    void removeObject(const SpikeData& o) override;
    void setObject(const BombData& o) override;
    void removeObject(const BombData& o) override;
    void setObject(const GhostData& o) override;
    void removeObject(const GhostData& o) override;
    void setObject(const FireData& o) override;
    void removeObject(const FireData& o) override;
    void setObject(const MissileData& o) override;
    void removeObject(const MissileData& o) override;
    void setObject(const SpringData& o) override;
    void removeObject(const SpringData& o) override;
    void setObject(const GoalData& o) override;
    void removeObject(const GoalData& o) override;
    void setObject(const SwitcherData& o) override;
    void removeObject(const SwitcherData& o) override;
    void setObject(const BestRecord& o) override;
    void removeObject(const BestRecord& o) override;
    void driftGhost(const GhostData& o) override;
    void hideGhost(const GhostData& o) override;
    void showGhost(const GhostData& o) override;
    void turnGhost(const GhostData& o) override;
    void moveFire(const FireData& o) override;
    void moveMissile(const MissileData& o) override;
    void expandSpring(const SpringData& o) override;
    void showJumpEffect(const Point2D& position) override;
    void showFlyEffect(const Point2D& position, bool rising) override;

    // A switcher's pipe: the back half here, the front half through the delegate.
    void setObject(const PipeData& pipe);
    void removeObject(const PipeData& pipe);
    // Degrees clockwise about the pipe's bottom centre: direction 1 a quarter turn, 2 a half
    // turn, anything else upright.
    static float getPipeRotation(std::int32_t direction);
    // One half of a pipe: anchored at the middle of its bottom edge, turned, at its position.
    static std::unique_ptr<pe::Sprite> createPipeSprite(const char* frame, const PipeData& pipe);

    // What is shown, for the game layer and tests.
    const std::map<int, GroundNode*>& getGroundNodes() const { return groundNodes; }
    const ObjectRegistry<BarNode>& getBarNodes() const { return barNodes; }
    const ObjectRegistry<GroundNode>& getScaffoldNodes() const { return scaffoldNodes; }
    const ObjectRegistry<BlockNode>& getBlockNodes() const { return blockNodes; }
    const ObjectRegistry<TriangleNode>& getTriangleNodes() const { return triangleNodes; }
    const ObjectRegistry<pe::Sprite>& getSpikeNodes() const { return spikeNodes; }
    const ObjectRegistry<pe::Sprite>& getBombNodes() const { return bombNodes; }
    const ObjectRegistry<GhostNode>& getGhostNodes() const { return ghostNodes; }
    const ObjectRegistry<FireNode>& getFireNodes() const { return fireNodes; }
    const ObjectRegistry<MissileSprite>& getMissileNodes() const { return missileNodes; }
    const ObjectRegistry<SpringSprite>& getSpringNodes() const { return springNodes; }
    const ObjectRegistry<pe::Sprite>& getPipeNodes() const { return pipeNodes; }
    pe::Sprite* getBestRecordMarker() const { return bestRecordMarker; }

  protected:
    bool init();

  private:
    ObjectsLayerDelegate* delegate = nullptr;
    std::map<int, GroundNode*> groundNodes;
    ObjectRegistry<BarNode> barNodes;
    ObjectRegistry<GroundNode> scaffoldNodes;
    ObjectRegistry<BlockNode> blockNodes;
    ObjectRegistry<TriangleNode> triangleNodes;
    ObjectRegistry<pe::Sprite> spikeNodes;
    ObjectRegistry<pe::Sprite> bombNodes;
    ObjectRegistry<GhostNode> ghostNodes;
    ObjectRegistry<FireNode> fireNodes;
    ObjectRegistry<MissileSprite> missileNodes;
    ObjectRegistry<SpringSprite> springNodes;
    ObjectRegistry<pe::Sprite> pipeNodes;
    pe::Sprite* bestRecordMarker = nullptr;
};
