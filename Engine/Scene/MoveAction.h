#pragma once

#include "Engine/Base/Point2D.h"
#include "Engine/Scene/TweenAction.h"

namespace pe {

// Moves the target in a straight line: to a position, or by an offset from where it is when
// the action starts.
class MoveAction : public TweenAction {
  public:
    MoveAction(float duration, const Point2D& value, bool relative)
        : TweenAction(duration), value_(value), relative_(relative) {}
    void update(float t) override;

  protected:
    void onStart() override;

  private:
    Point2D value_;
    bool relative_;
    Point2D start_;
    Point2D delta_;
};

}  // namespace pe
