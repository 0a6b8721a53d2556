#pragma once

#include <memory>
#include <vector>

#include "Engine/Base/Rgb8.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"

// A row of tinted mountains on a base line, drifting left; a mountain that has left the screen
// on the left moves to the right end of the row (at most one per update). Positions are in
// the layer's own design units; the row covers about two screen widths.
class MountainsLayer : public pe::Layer {
  public:
    // nullptr when initialisation fails.
    static std::unique_ptr<MountainsLayer> create(const Rgb8& tint, float baseY);

    using pe::Layer::update;
    // Drift left by 100 units per second times weight, then recycle one mountain if needed.
    void update(float dt, float weight);
    // Shift right by 80 units per second times weight (the incoming scenery); nothing else.
    void updateSlowly(float dt, float weight);

    const Size2D& getScreenSize() const { return screenSize; }
    const Rgb8& getTint() const { return tint; }
    float getBaseY() const { return baseY; }
    float getNextX() const { return nextX; }
    // Leftmost first; the layer owns them.
    const std::vector<pe::Sprite*>& getMountains() const { return mountains; }

  protected:
    MountainsLayer() = default;
    virtual bool init(const Rgb8& tintColor, float baseLineY);

  private:
    void addMountain(float x);

    Size2D screenSize;
    Rgb8 tint;
    float baseY = 0.0f;
    float nextX = 0.0f;
    std::vector<pe::Sprite*> mountains;
};
