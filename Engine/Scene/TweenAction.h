#pragma once

#include "Engine/Scene/Action.h"

namespace pe {

// An action of fixed duration that sets its target from the fraction of time passed,
// t in [0, 1]. Reaches t = 1 exactly on the step that covers its end.
class TweenAction : public Action {
  public:
    float getDuration() const override { return duration_; }
    // Sets the target for fraction t (also used by easing wrappers).
    virtual void update(float t) = 0;

  protected:
    explicit TweenAction(float duration) : duration_(duration < 0.0f ? 0.0f : duration) {}
    void onStart() override { elapsed_ = 0.0; }
    float onStep(float dt) override;

  private:
    float duration_;
    double elapsed_ = 0.0;
};

}  // namespace pe
