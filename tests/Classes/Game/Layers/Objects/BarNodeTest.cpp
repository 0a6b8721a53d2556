/*
 * Builds a bar node at several widths and compares its pieces with a table of expected crops. Each
 * table row becomes one test: the node is created from the row's width, piecesOf lists its pieces
 * with their geometry, and only narrows that list to one frame at a time. The tiles are then
 * compared by index, so their left-to-right order counts too.
 */
#include "Classes/Game/Layers/Objects/BarNode.h"

#include <ostream>

#include "tests/Classes/Game/Layers/Objects/ObjectsTestSupport.h"

namespace {

using objects_test::only;
using objects_test::Piece;
using objects_test::piecesOf;

const std::vector<std::string> kFrames = {"main_bar.png", "main_ground_highlight.png",
                                          "main_ground_lowlight.png"};

struct BarCase {
    std::string name;
    float width;
    std::vector<std::pair<float, float>> tiles;  // x and width of each crop, left to right
};

// GoogleTest uses this operator to print the parameter, so a failing case shows its name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const BarCase& c) {
    return os << c.name;
}

// One unit is added to the width before it is cut into tiles of at most 320: 700 becomes 701, cut
// as 320 + 320 + 61. At 639 the total is exactly 640, so no empty third crop may follow.
const BarCase kBarCases[] = {
    {"Default144", 144.0f, {{0.0f, 145.0f}}},
    {"Width0", 0.0f, {{0.0f, 1.0f}}},
    {"TwoWholeTiles", 639.0f, {{0.0f, 320.0f}, {320.0f, 320.0f}}},
    {"TwoTilesAndARest", 700.0f, {{0.0f, 320.0f}, {320.0f, 320.0f}, {640.0f, 61.0f}}},
};

class BarTiling : public objects_test::ObjectsTest,
                  public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTiling, CropsEdgeToEdgeWithEndStrips) {
    const BarCase& c = GetParam();
    auto node = BarNode::create(c.width);
    ASSERT_TRUE(node);
    const float nodeWidth = c.width + 1.0f;
    EXPECT_FLOAT_EQ(node->getContentSize().width, nodeWidth);
    EXPECT_FLOAT_EQ(node->getContentSize().height, 20.0f);
    const std::vector<Piece> pieces = piecesOf(*node, kFrames);
    const std::vector<Piece> tiles = only(pieces, "main_bar.png");
    // Fatal on purpose of the loop below, which indexes both lists with the same counter.
    ASSERT_EQ(tiles.size(), c.tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_FLOAT_EQ(tiles[i].left, c.tiles[i].first) << "tile " << i;
        EXPECT_FLOAT_EQ(tiles[i].width, c.tiles[i].second) << "tile " << i;
        EXPECT_FLOAT_EQ(tiles[i].bottom, 0.0f);
        EXPECT_FLOAT_EQ(tiles[i].height, 20.0f);
    }
    const std::vector<Piece> light = only(pieces, "main_ground_highlight.png");
    const std::vector<Piece> dark = only(pieces, "main_ground_lowlight.png");
    ASSERT_EQ(light.size(), 1u);
    ASSERT_EQ(dark.size(), 1u);
    EXPECT_FLOAT_EQ(light[0].left, 0.0f);
    EXPECT_FLOAT_EQ(dark[0].left, nodeWidth - 4.0f);
    EXPECT_FLOAT_EQ(dark[0].width, 4.0f);
    EXPECT_FLOAT_EQ(dark[0].height, 20.0f);
    EXPECT_EQ(pieces.size(), tiles.size() + 2);
}

INSTANTIATE_TEST_SUITE_P(Table, BarTiling, ::testing::ValuesIn(kBarCases),
                         [](const auto& p) { return p.param.name; });

}  // namespace
