#pragma once

#include <memory>
#include <vector>

#include "Engine/Base/Rect2D.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"

// Clouds of random sizes drifting left: the oldest is released once it has left the screen on
// the left, and new ones are added at `nextX` (layer units) while that lies less than 480
// units right of the screen's left edge; a new cloud that would overlap the newest is skipped
// and tried again on the next update. At most one cloud leaves per update.
class CloudsLayer : public pe::Layer {
  public:
    // nullptr when initialisation fails. minY: the lowest cloud bottom (design units).
    static std::unique_ptr<CloudsLayer> create(float minY);

    using pe::Layer::update;
    // Drift left by 120 units per second times weight, release one, then maybe spawn one.
    void update(float dt, float weight);
    // Shift right by 60 units per second times weight (the incoming scenery); nothing else.
    void updateSlowly(float dt, float weight);

    float getMinY() const { return minY; }
    float getNextX() const { return nextX; }
    // Oldest first; the layer owns them.
    const std::vector<pe::Sprite*>& getClouds() const { return clouds; }
    // Clouds update() has added since creation (the first three are not counted): a new cloud
    // is the newest one whenever this grows.
    int getSpawnCount() const { return spawnCount; }

  protected:
    CloudsLayer() = default;
    virtual bool init(float lowestY);

  private:
    // A cloud of random scale 0.3..0.9 at x, its bottom between minY and the top of a 568-high
    // screen (the highest screen the game lays out for).
    Rect2D randomRect(float x) const;
    void addCloud(const Rect2D& rect);

    float minY = 0.0f;
    float nextX = 0.0f;
    std::vector<pe::Sprite*> clouds;
    int spawnCount = 0;
};
