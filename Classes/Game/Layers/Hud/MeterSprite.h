#pragma once

#include <memory>
#include <string>

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Rgb8.h"
#include "Engine/Scene/ProgressBar.h"
#include "Engine/Scene/Sprite.h"

// The progress bar's picture: the frame in the back tint, with the same frame in the bar tint
// over it (child tag 1), shown from the left edge to the current percentage (0..100).
// A new meter shows full until it is told otherwise.
class MeterSprite : public pe::Sprite {
  public:
    static constexpr int kBarTag = 1;

    static std::unique_ptr<MeterSprite> create(const std::string& frameName, const Rgb8& backTint,
                                               const Rgb8& barTint);

    // Clamped to 0..100.
    virtual void setPercentage(float percentage);
    // The bar's percentage; 0 without the bar.
    float getPercentage() const;
    pe::ProgressBar* getProgress() const;
    // Half of the meter's own bounding size: where the bar sits.
    const Point2D& getCenter() const { return center; }

  protected:
    MeterSprite() = default;
    virtual bool init(const std::string& frameName, const Rgb8& backTint, const Rgb8& barTint);

    Point2D center;
};
