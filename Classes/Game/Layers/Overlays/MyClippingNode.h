#pragma once

#include <memory>

#include "Classes/Game/Layers/Overlays/HoleMask.h"
#include "Engine/Base/Point2D.h"
#include "Engine/Base/Rect2D.h"
#include "Engine/Scene/Node.h"

// Black over an area except for a round hole at the spot (the closing spotlight's mask). The
// hole's radius is the radius given to updateSpotRadius less the ring offset (design units);
// spotScale is the scale at which the spot disc "main_spot.png" (144 units across) would be
// exactly that hole. The black is drawn as solid geometry with a soft edge (HoleMask), not
// through a clipping pass: the spotlight then costs the screen no off-screen target and shares
// one batch with the dimming under it.
class MyClippingNode : public pe::Node {
  public:
    // The disc picture's diameter in design units.
    static constexpr float kSpotDiameter = 144.0f;
    // Width of the hole's soft edge, design units.
    static constexpr float kEdgeFeather = 1.0f;

    static std::unique_ptr<MyClippingNode> create(const Rect2D& area, const Point2D& spot,
                                                  float ringOffset);

    void updateSpotRadius(float radius);
    // Covers another area (the visible size changed); the hole stays as it is.
    void setArea(const Rect2D& area);
    float getSpotScale() const { return spotScale; }
    float getRingOffset() const { return ringOffset; }
    // spotScale x 72: never below 0.
    float getHoleRadius() const;
    const Point2D& getSpot() const { return spot; }
    // The black's rectangle in this node's space: the area, reaching 70 higher on short screens.
    const Rect2D& getBlackArea() const { return blackArea; }
    const HoleMask& getMask() const { return mask; }

    void draw(pe::RenderQueue& queue, bool transformChanged) override;

  protected:
    MyClippingNode() = default;
    virtual bool init(const Rect2D& area, const Point2D& spot, float ringOffset);

  private:
    void setBlackArea(const Rect2D& area);

    float spotScale = 1.0f;
    float ringOffset = 0.0f;
    Point2D spot;
    Rect2D blackArea;
    HoleMask mask;
};
