#pragma once

#include <memory>
#include <vector>

#include "Engine/Scene/Node.h"

// The select screen's tower of ground, as high as the player has come: a plain node anchored
// at its bottom-left corner, `height` design units high. The ground picture is at most 275
// high, so a taller tower stacks ground slabs: the top slab shows the grass edge, each slab
// below it reaches kOverlap up under the one above so that its own grass edge stays hidden,
// and only the bottom slab casts the shadow strip. Up to 275 the tower is one slab.
class ProgressTower : public pe::Node {
  public:
    static constexpr float kMaxSlabHeight = 275.0f;  // the ground frame's height
    static constexpr float kOverlap = 40.0f;         // hides a slab's grass edge and roots
    static constexpr float kBaseHeight = 76.0f;      // no stage cleared

    // One slab: its bottom y in the tower and its height; drawn bottom slab first.
    struct Slab {
        float y = 0.0f;
        float height = 0.0f;
        bool withShadow = false;
    };

    // The tower's height for `cleared` of 8 stages on a screen `visibleHeight` high.
    static float heightFor(int cleared, float visibleHeight);
    // The slabs of a tower `height` high, bottom first; every slab at most 275 high.
    static std::vector<Slab> plan(float height);

    static std::unique_ptr<ProgressTower> create(float width, float height);
    float getTowerHeight() const { return towerHeight; }
    // Builds the slabs again for a tower `height` high (the screen's height changed).
    void setTowerHeight(float height);

  protected:
    ProgressTower() = default;
    bool init(float width, float height);

  private:
    float towerWidth = 0.0f;
    float towerHeight = 0.0f;
};
