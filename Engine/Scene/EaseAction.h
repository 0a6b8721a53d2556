#pragma once

#include <memory>

#include "Engine/Scene/TweenAction.h"

namespace pe {

// Runs a tween on a bent clock: ease in t^rate (slow start), ease out t^(1/rate) (slow end).
class EaseAction : public TweenAction {
  public:
    enum class Kind { In, Out };
    EaseAction(std::unique_ptr<TweenAction> inner, Kind kind, float rate);
    void update(float t) override;

  protected:
    void onStart() override;

  private:
    std::unique_ptr<TweenAction> inner_;
    Kind kind_;
    float rate_;
};

}  // namespace pe
