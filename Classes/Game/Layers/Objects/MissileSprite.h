#pragma once

#include <memory>

#include "Classes/Game/Data/MissileData.h"
#include "Engine/Scene/Sprite.h"

// A missile: frames 1 and 2 of "main_enemy_6_%d.png" at 0.1 s each, for ever. Centre anchor;
// move() follows the record's currentX (its height never changes).
class MissileSprite : public pe::Sprite {
  public:
    static constexpr const char* kFrameTemplate = "main_enemy_6_%d.png";
    static constexpr float kFrameDelay = 0.1f;

    static std::unique_ptr<MissileSprite> create();

    void move(const MissileData& missile);

  protected:
    bool init();
};
