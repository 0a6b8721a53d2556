#pragma once

#include <memory>

#include "Classes/Game/Data/TriangleData.h"
#include "Engine/Scene/Node.h"

// A row of `count` triangles of "main_enemy_1.png", 22 apart, bottom-left corners on the
// node's bottom edge, upside down when the record is not upright. Plain node, anchored at its
// bottom-left corner; content size (count x 22, 19).
class TriangleNode : public pe::Node {
  public:
    static constexpr float kCellWidth = 22.0f;
    static constexpr float kCellHeight = 19.0f;

    static std::unique_ptr<TriangleNode> create(const TriangleData& triangle);

  protected:
    bool init(const TriangleData& triangle);
};
