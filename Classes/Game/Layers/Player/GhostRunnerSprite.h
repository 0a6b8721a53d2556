#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Engine/Base/Point2D.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrame.h"

// The ghost of the best run: the runner's walking pictures, pale and translucent, placed by the
// game layer where the best run's runner was at the same run time (anchor at the feet, as the
// runner). It touches nothing and nothing touches it: it only shows. Its stride pictures are
// looked up when it is made, so showing it in a frame of play allocates nothing.
class GhostRunnerSprite : public pe::Sprite {
  public:
    static constexpr std::uint8_t kOpacity = 110;  // of 255
    static constexpr float kStrideSeconds = 0.1f;  // per picture, the runner's pace
    static constexpr std::size_t kStrides = 4;

    // Hidden until shown; nullptr when the game's sheet lacks the runner's pictures.
    static std::unique_ptr<GhostRunnerSprite> create();

    // Shows the ghost with its feet at `position` (the game layer's coordinates) with the
    // stride picture of `runTime` seconds.
    void showAt(const Point2D& position, double runTime);
    void hide() { setVisible(false); }

  private:
    GhostRunnerSprite() = default;
    bool init();

    std::array<std::shared_ptr<pe::SpriteFrame>, kStrides> strides_;
    std::size_t shown_ = 0;
};
