#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Scene/Sprite.h"

// An afterimage of the flying runner: its fly frame 1 when rising, else 2, at opacity 102,
// held 0.05 s, faded to 0 over 0.15 s, then it removes itself from its parent (0.2 s in all).
// Centre anchor; the objects layer scales and anchors it like the runner.
class FlyEffectSprite : public pe::Sprite {
  public:
    static constexpr std::uint8_t kStartOpacity = 102;
    static constexpr float kHold = 0.05f;
    static constexpr float kFade = 0.15f;

    static std::unique_ptr<FlyEffectSprite> create(bool rising);

  protected:
    bool init(bool rising);
};
