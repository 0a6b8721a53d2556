#pragma once

#include <memory>

#include "Engine/Scene/Node.h"

// A ground slab or scaffold: "main_ground.png" repeated in crops 319.5 wide (overlapping by 1)
// across width + 2 units, a light strip at the left end and a dark one at the right, and for
// grounds a shadow strip 4.5 high hanging below. Plain node, anchored at its bottom-left
// corner; content size (width + 2, height). The picture is at most the frame's height (275):
// a taller slab is drawn 275 high, with one log line.
class GroundNode : public pe::Node {
  public:
    static constexpr float kTileWidth = 319.5f;
    static constexpr float kShadowHeight = 4.5f;
    static constexpr float kEndWidth = 4.0f;

    static std::unique_ptr<GroundNode> create(float width, float height, bool withShadow);
    // A scaffold: no shadow.
    static std::unique_ptr<GroundNode> create(float width, float height);

  protected:
    bool init(float width, float height, bool withShadow);
};
