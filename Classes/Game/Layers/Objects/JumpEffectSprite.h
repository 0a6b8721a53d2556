#pragma once

#include <memory>

#include "Engine/Scene/Sprite.h"

// The puff at the runner's feet on a jump: "main_effect_jump.png", held 0.05 s, faded out over
// 0.15 s, then it removes itself from its parent (0.2 s in all). Centre anchor.
class JumpEffectSprite : public pe::Sprite {
  public:
    static constexpr float kHold = 0.05f;
    static constexpr float kFade = 0.15f;

    static std::unique_ptr<JumpEffectSprite> create();

  protected:
    bool init();
};
