#pragma once

#include <memory>

#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Layer.h"

// One complete scenery for a background look (0..4): a tinted backdrop, stars (looks 1 and
// 3), tinted mountains, clouds (looks 0, 2 and 4) and the sea strip, each child tagged with
// its z-order. A look outside 0..4 is clamped into the range, with one log line.
class BackLayer : public pe::Layer {
  public:
    enum Tag : int {
        kBackdropTag = 0,
        kStarsTag = 1,
        kMountainsTag = 2,
        kCloudsTag = 3,
        kSeaTag = 4,
    };
    static constexpr int kLookCount = 5;

    // nullptr when initialisation fails.
    static std::unique_ptr<BackLayer> create(int look);

    using pe::Layer::update;
    // The parts' update (drift, recycle, spawn): mountains, clouds, stars, each if present.
    void update(float dt, float weight);
    // The parts' slow shift while this scenery is coming in; no recycling or spawning.
    void updateSlowly(float dt, float weight);

    const Size2D& getScreenSize() const { return screenSize; }

  protected:
    BackLayer() = default;
    virtual bool init(int look);

  private:
    Size2D screenSize;
};
