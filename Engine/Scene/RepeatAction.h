#pragma once

#include <memory>

#include "Engine/Scene/Action.h"

namespace pe {

// Runs an action `times` times in a row (kForeverTimes: without end), restarting it exactly
// where the previous run ended. An endless repeat of an action that takes no time runs it
// once per step.
class RepeatAction : public Action {
  public:
    static constexpr int kForeverTimes = -1;
    RepeatAction(std::unique_ptr<Action> inner, int times);
    float getDuration() const override;

  protected:
    void onStart() override;
    float onStep(float dt) override;

  private:
    std::unique_ptr<Action> inner_;
    int times_;
    int count_ = 0;
};

}  // namespace pe
