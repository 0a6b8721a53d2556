#pragma once

#include <cstdint>
#include <memory>

#include "Engine/Scene/Node.h"

// A block of `columns` by `rows` cells of 20 x 20 units, drawn with crops of "main_block.png"
// (8 x 8 cells) from the bottom-left: ceil(columns / 8) x ceil(rows / 8) sprites. Plain node,
// anchored at its bottom-left corner; content size (columns x 20, rows x 20).
class BlockNode : public pe::Node {
  public:
    static constexpr float kCellSize = 20.0f;
    static constexpr std::int32_t kCellsPerFrame = 8;

    static std::unique_ptr<BlockNode> create(std::int32_t columns, std::int32_t rows);

  protected:
    bool init(std::int32_t columns, std::int32_t rows);
};
