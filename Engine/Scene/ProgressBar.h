#pragma once

#include <memory>

#include "Engine/Scene/Node.h"
#include "Engine/Scene/Quad.h"
#include "Engine/Scene/Sprite.h"

namespace pe {

// Shows part of a sprite as a bar: along each axis with a change rate of 1 the shown part is
// `percentage` of the size, growing out from `midpoint` (fractions of the size; (0, 0) grows
// from the left/bottom edge, 0.5 from the middle); with a rate of 0 the axis is shown whole.
// The sprite's own colour and opacity apply. Content size is the sprite's; anchor centre.
class ProgressBar : public Node {
  public:
    static std::unique_ptr<ProgressBar> create(std::unique_ptr<Sprite> sprite);
    ProgressBar();

    void setMidpoint(const Point2D& midpoint);
    const Point2D& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Point2D& rate);
    const Point2D& getBarChangeRate() const { return rate_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }

    // The shown part in content space (design units).
    Rect2D getShownRect() const;

    void draw(RenderQueue& queue, bool transformChanged) override;

  private:
    std::unique_ptr<Sprite> sprite_;
    Point2D midpoint_{0.5f, 0.5f};
    Point2D rate_{1.0f, 1.0f};
    float percentage_ = 0.0f;
    bool quadDirty_ = true;
    bool hasQuad_ = false;
    Quad worldQuad_;
};

}  // namespace pe
