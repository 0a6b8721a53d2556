#pragma once

#include "Engine/Scene/TweenAction.h"

namespace pe {

// Turns the target (degrees, clockwise): by an angle, or to an angle along the shorter way.
class RotateAction : public TweenAction {
  public:
    RotateAction(float duration, float degrees, bool relative)
        : TweenAction(duration), value_(degrees), relative_(relative) {}
    void update(float t) override;

  protected:
    void onStart() override;

  private:
    float value_;
    bool relative_;
    float start_ = 0.0f;
    float delta_ = 0.0f;
};

}  // namespace pe
