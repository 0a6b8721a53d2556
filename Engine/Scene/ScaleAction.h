#pragma once

#include "Engine/Scene/TweenAction.h"

namespace pe {

// Scales the target: to given scales, or by factors of the scales it has when starting.
class ScaleAction : public TweenAction {
  public:
    ScaleAction(float duration, float sx, float sy, bool relative)
        : TweenAction(duration), sx_(sx), sy_(sy), relative_(relative) {}
    void update(float t) override;

  protected:
    void onStart() override;

  private:
    float sx_, sy_;
    bool relative_;
    float startX_ = 1.0f, startY_ = 1.0f, endX_ = 1.0f, endY_ = 1.0f;
};

}  // namespace pe
