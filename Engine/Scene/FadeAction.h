#pragma once

#include <cstdint>

#include "Engine/Scene/TweenAction.h"

namespace pe {

// Changes the target's opacity from what it is when starting to the given value (0..255).
class FadeAction : public TweenAction {
  public:
    FadeAction(float duration, std::uint8_t opacity) : TweenAction(duration), to_(opacity) {}
    void update(float t) override;

  protected:
    void onStart() override;

  private:
    std::uint8_t to_;
    std::uint8_t from_ = 255;
};

}  // namespace pe
