#pragma once

#include <memory>

#include "Engine/Scene/Animation.h"
#include "Engine/Scene/TweenAction.h"

namespace pe {

// Plays an animation once on a sprite: frame i shows from i * delay to (i + 1) * delay; the
// last frame stays when it ends (the frame shown before is not restored). A target that is
// not a sprite is left alone.
class AnimateAction : public TweenAction {
  public:
    explicit AnimateAction(std::shared_ptr<const Animation> animation);
    void update(float t) override;

  protected:
    void onStart() override;

  private:
    std::shared_ptr<const Animation> animation_;
    int shown_ = -1;
};

}  // namespace pe
