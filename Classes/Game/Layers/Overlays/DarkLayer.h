#pragma once

#include <memory>
#include <vector>

#include "Classes/Game/Manager/SpotlightClosing.h"
#include "Engine/Base/Point2D.h"
#include "Engine/Base/Rect2D.h"
#include "Engine/Scene/Layer.h"

// The closing spotlight at the end of a stage: the screen goes black except for a round hole
// around the spot, and the hole shrinks. The radius follows the shared SpotlightClosing rule
// (the headless presentation uses the same), starting at 0.75 x the visible height; the spot
// nodes (tags in spotTags) draw it. A light dimming (tag 0) lies under the whole area.
class DarkLayer : public pe::Layer {
  public:
    static constexpr int kDimTag = 0;
    static constexpr int kSpotNodeTag = 4;
    // 0.14 x 255, truncated.
    static constexpr int kDimOpacity = 35;

    static std::unique_ptr<DarkLayer> create(const Rect2D& area, const Point2D& spot);

    // Starts moving the hole's radius to `target` units in `duration` seconds; a negative
    // value of either is ignored.
    void scaleTo(float duration, float target);
    // Advances by dt seconds; true on the one update in which the target is reached.
    bool updateScale(float dt);
    // Darkens another area (the visible size changed); the hole and its closing go on as
    // they were.
    void setArea(const Rect2D& area);

    float getHoleRadius() const { return closing.getHoleRadius(); }
    float getTargetRadius() const { return closing.getTargetRadius(); }
    float getRadiusSpeed() const { return closing.getRadiusSpeed(); }
    bool getIsScaling() const { return closing.getIsScaling(); }
    const std::vector<int>& getSpotTags() const { return spotTags; }

  protected:
    DarkLayer() = default;
    virtual bool init(const Rect2D& area, const Point2D& spot);

    SpotlightClosing closing{0.0f};
    std::vector<int> spotTags;
};
