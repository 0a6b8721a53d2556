#pragma once

#include "Engine/Base/Point2D.h"
#include "Engine/Scene/TweenAction.h"

namespace pe {

// Moves the target along `jumps` parabolic arcs of the given height (design units) while it
// travels by an offset (or to a position), ending exactly there.
class JumpAction : public TweenAction {
  public:
    JumpAction(float duration, const Point2D& value, float height, int jumps, bool relative)
        : TweenAction(duration),
          value_(value),
          height_(height),
          jumps_(jumps < 1 ? 1 : jumps),
          relative_(relative) {}
    void update(float t) override;

  protected:
    void onStart() override;

  private:
    Point2D value_;
    float height_;
    int jumps_;
    bool relative_;
    Point2D start_;
    Point2D delta_;
};

}  // namespace pe
