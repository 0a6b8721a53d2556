#pragma once

#include <memory>

#include "Engine/Scene/Sprite.h"

// A spring: at rest frame 5 of "main_spring_%d.png"; expand() plays frames 1 to 5 at 0.03 s
// each (0.15 s) and ends at rest again; a bounce during an expansion starts it over. The
// animation is built once, so a bounce allocates nothing. Centre anchor.
class SpringSprite : public pe::Sprite {
  public:
    static constexpr const char* kFrameTemplate = "main_spring_%d.png";
    static constexpr int kRestFrame = 5;
    static constexpr float kFrameDelay = 0.03f;

    static std::unique_ptr<SpringSprite> create();

    void expand();

  protected:
    bool init();

  private:
    pe::Action* expansion = nullptr;  // kept on this sprite
};
