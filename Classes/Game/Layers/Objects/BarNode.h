#pragma once

#include <memory>

#include "Engine/Scene/Node.h"

// A bar: "main_bar.png" repeated in crops 320 wide and 20 high, edge to edge, across width + 1
// units, with the ground's light and dark strips at its ends. Plain node, anchored at its
// bottom-left corner; content size (width + 1, 20).
class BarNode : public pe::Node {
  public:
    static constexpr float kTileWidth = 320.0f;
    static constexpr float kHeight = 20.0f;
    static constexpr float kEndWidth = 4.0f;

    static std::unique_ptr<BarNode> create(float width);

  protected:
    bool init(float width);
};
