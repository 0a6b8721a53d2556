#pragma once

#include "Engine/Scene/TweenAction.h"

namespace pe {

// Does nothing for its duration.
class DelayAction : public TweenAction {
  public:
    explicit DelayAction(float duration) : TweenAction(duration) {}
    void update(float) override {}
};

}  // namespace pe
