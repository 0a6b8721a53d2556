/*
 * Checks how a block of 20-unit cells is covered by crops of one frame that spans 8 by 8 cells, or
 * 160 by 160 units. The table cases pin the exact crops and their order, while the later test
 * takes larger sizes and checks totals: the number of sprites, the outer bounds and the covered
 * area. Both read the geometry through piecesOf.
 */
#include "Classes/Game/Layers/Objects/BlockNode.h"

#include <ostream>

#include "tests/Classes/Game/Layers/Objects/ObjectsTestSupport.h"

namespace {

using objects_test::Piece;
using objects_test::piecesOf;

struct BlockCase {
    std::string name;
    int columns;
    int rows;
    std::vector<Piece> crops;  // frame, left, bottom, width, height
};

std::ostream& operator<<(std::ostream& os, const BlockCase& c) {
    return os << c.name;
}

// Crops start at the bottom left and the remainder falls at the right or top end. Ten columns are
// 200 units, cut as 160 + 40; nine rows are 180, cut as 160 + 20. With no columns a node still
// comes back, 100 units high, but it has no crops.
const BlockCase kBlockCases[] = {
    {"TenByThree",
     10,
     3,
     {{"main_block.png", 0.0f, 0.0f, 160.0f, 60.0f},
      {"main_block.png", 160.0f, 0.0f, 40.0f, 60.0f}}},
    {"OneCell", 1, 1, {{"main_block.png", 0.0f, 0.0f, 20.0f, 20.0f}}},
    {"ExactlyOneFrame", 8, 8, {{"main_block.png", 0.0f, 0.0f, 160.0f, 160.0f}}},
    {"ThreeByNine",
     3,
     9,
     {{"main_block.png", 0.0f, 0.0f, 60.0f, 160.0f},
      {"main_block.png", 0.0f, 160.0f, 60.0f, 20.0f}}},
    {"NoColumns", 0, 5, {}},
};

class BlockTiling : public objects_test::ObjectsTest,
                    public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockTiling, CropsOfUpToEightByEightCells) {
    const BlockCase& c = GetParam();
    auto node = BlockNode::create(c.columns, c.rows);
    ASSERT_TRUE(node);
    EXPECT_FLOAT_EQ(node->getContentSize().width, static_cast<float>(c.columns) * 20.0f);
    EXPECT_FLOAT_EQ(node->getContentSize().height, static_cast<float>(c.rows) * 20.0f);
    const std::vector<Piece> pieces = piecesOf(*node, {"main_block.png"});
    ASSERT_EQ(pieces.size(), c.crops.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].frame, c.crops[i].frame) << "crop " << i;
        EXPECT_FLOAT_EQ(pieces[i].left, c.crops[i].left) << "crop " << i;
        EXPECT_FLOAT_EQ(pieces[i].bottom, c.crops[i].bottom) << "crop " << i;
        EXPECT_FLOAT_EQ(pieces[i].width, c.crops[i].width) << "crop " << i;
        EXPECT_FLOAT_EQ(pieces[i].height, c.crops[i].height) << "crop " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BlockTiling, ::testing::ValuesIn(kBlockCases),
                         [](const auto& p) { return p.param.name; });

class BlockNodeTest : public objects_test::ObjectsTest {};

TEST_F(BlockNodeTest, CostsOneSpritePerEightByEightSquareAndCoversEveryCell) {
    const std::pair<int, int> sizes[] = {{1, 1}, {9, 1}, {16, 16}, {17, 25}, {40, 3}};
    for (const auto& [columns, rows] : sizes) {
        auto node = BlockNode::create(columns, rows);
        ASSERT_TRUE(node);
        // Adding 7 before the integer division rounds up to whole squares of eight: 17 by 25 cells
        // needs 3 * 4 = 12 sprites, and 16 by 16 needs 2 * 2 = 4.
        EXPECT_EQ(node->getChildrenCount(),
                  static_cast<std::size_t>(((columns + 7) / 8) * ((rows + 7) / 8)))
            << columns << " x " << rows;
        float area = 0.0f;
        for (const Piece& p : piecesOf(*node, {"main_block.png"})) {
            EXPECT_LE(p.width, 160.0f);
            EXPECT_LE(p.height, 160.0f);
            EXPECT_LE(p.left + p.width, static_cast<float>(columns) * 20.0f);
            EXPECT_LE(p.bottom + p.height, static_cast<float>(rows) * 20.0f);
            area += p.width * p.height;
        }
        // A cell covers 20 * 20 = 400 square units, so 17 by 25 cells must sum to 170000. The
        // bounds checks above keep crops outside the block from making up for a missing cell.
        EXPECT_FLOAT_EQ(area, static_cast<float>(columns * rows) * 400.0f)
            << columns << " x " << rows;
    }
}

}  // namespace
