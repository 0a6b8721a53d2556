/*
 * Tiles a rectangle of cells with cropped sprites, column by column and upwards in each, at
 * creation only. Full tiles are 8 x 8 cells; the last column and row take what is left.
 */
#include "Classes/Game/Layers/Objects/BlockNode.h"

#include <algorithm>

#include "Classes/Game/Layers/Objects/ClippedSprite.h"

std::unique_ptr<BlockNode> BlockNode::create(std::int32_t columns, std::int32_t rows) {
    auto node = std::make_unique<BlockNode>();
    if (!node->init(columns, rows)) {
        return nullptr;
    }
    return node;
}

bool BlockNode::init(std::int32_t columns, std::int32_t rows) {
    // Negative counts become 0, giving a node with no sprites and no extent on that side.
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    for (std::int32_t i = 0; i < columns; i += kCellsPerFrame) {
        // For 10 columns the widths are 8 and 2; with 17 rows the heights are 8, 8 and 1, so six
        // sprites in all.
        const std::int32_t w = std::min(kCellsPerFrame, columns - i);
        for (std::int32_t j = 0; j < rows; j += kCellsPerFrame) {
            const std::int32_t h = std::min(kCellsPerFrame, rows - j);
            auto crop = ClippedSprite::create(
                "main_block.png",
                Size2D(static_cast<float>(w) * kCellSize, static_cast<float>(h) * kCellSize));
            if (crop) {
                crop->setAnchorPoint(Point2D(0.0f, 0.0f));
                crop->setPosition(static_cast<float>(i) * kCellSize,
                                  static_cast<float>(j) * kCellSize);
                addChild(std::move(crop));
            }
            if (rows - j <= kCellsPerFrame) {
                break;  // no overflow of j near the int limit
            }
        }
        // Leaves after the last column for the same reason as the row loop: i += 8 could overflow.
        if (columns - i <= kCellsPerFrame) {
            break;
        }
    }
    setContentSize(
        Size2D(static_cast<float>(columns) * kCellSize, static_cast<float>(rows) * kCellSize));
    return true;
}
