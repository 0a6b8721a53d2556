#pragma once

#include "Engine/Scene/Action.h"

namespace pe {

// An action that does its work in the step that reaches it and takes no time.
class InstantAction : public Action {
  public:
    float getDuration() const override { return 0.0f; }

  protected:
    virtual void perform() = 0;
    float onStep(float dt) override {
        finish();
        perform();
        return dt;
    }
};

}  // namespace pe
