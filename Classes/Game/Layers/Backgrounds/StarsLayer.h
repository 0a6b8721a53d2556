#pragma once

#include <memory>
#include <vector>

#include "Engine/Base/Rect2D.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"

// Stars of random size and brightness scattered above a lowest y, drifting left: the oldest is
// released once it has left the screen on the left (at most one per update), and a new one is
// added at `nextX` (layer units) while that lies within 1.05 screen widths of the left edge.
class StarsLayer : public pe::Layer {
  public:
    // nullptr when initialisation fails. minY: the lowest star bottom (design units).
    static std::unique_ptr<StarsLayer> create(float minY);

    using pe::Layer::update;
    // Drift left by 70 units per second times weight, release one, then maybe add one.
    void update(float dt, float weight);
    // Shift right by 110 units per second times weight (the incoming scenery); nothing else.
    void updateSlowly(float dt, float weight);

    const Size2D& getScreenSize() const { return screenSize; }
    float getMinY() const { return minY; }
    float getNextX() const { return nextX; }
    // Oldest first; the layer owns them.
    const std::vector<pe::Sprite*>& getStars() const { return stars; }
    // Stars update() has added since creation (the first screenful is not counted): a new star
    // is the newest one whenever this grows.
    int getSpawnCount() const { return spawnCount; }

  protected:
    // New stars are then strewn up to the new screen height; the ones shown stay.
    void onVisibleSizeChanged(const Size2D& visible) override;
    StarsLayer() = default;
    virtual bool init(float lowestY);

  private:
    // A square star of random side 6..18 at x, its bottom between minY and the screen's top.
    Rect2D randomRect(float x) const;
    void addStar(const Rect2D& rect);
    // The random gap after a star, 30..49 units.
    static float randomGap();

    Size2D screenSize;
    float minY = 0.0f;
    float nextX = 0.0f;
    std::vector<pe::Sprite*> stars;
    int spawnCount = 0;
};
