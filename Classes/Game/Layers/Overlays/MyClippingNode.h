#pragma once

#include <memory>

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Rect2D.h"
#include "Engine/Scene/ClippingNode.h"

// Black over an area except for a round hole at the spot: an inverted clipping node whose
// stencil holds the disc "main_spot.png" (144 units across, tag 1). The hole's radius is the
// radius given to updateSpotRadius less the ring offset (design units).
class MyClippingNode : public pe::ClippingNode {
  public:
    static constexpr int kBlackTag = 0;
    static constexpr int kSpotTag = 1;
    // The disc picture's diameter in design units.
    static constexpr float kSpotDiameter = 144.0f;

    static std::unique_ptr<MyClippingNode> create(const Rect2D& area, const Point2D& spot,
                                                  float ringOffset);

    void updateSpotRadius(float radius);
    float getSpotScale() const { return spotScale; }
    float getRingOffset() const { return ringOffset; }

  protected:
    MyClippingNode() = default;
    virtual bool init(const Rect2D& area, const Point2D& spot, float ringOffset);

    float spotScale = 1.0f;
    float ringOffset = 0.0f;
};
