#pragma once

#include "Engine/Base/Rgb8.h"
#include "Engine/Scene/TweenAction.h"

namespace pe {

// Changes the target's colour from what it is when starting to the given colour.
class TintAction : public TweenAction {
  public:
    TintAction(float duration, const Rgb8& color) : TweenAction(duration), to_(color) {}
    void update(float t) override;

  protected:
    void onStart() override;

  private:
    Rgb8 to_;
    Rgb8 from_;
};

}  // namespace pe
