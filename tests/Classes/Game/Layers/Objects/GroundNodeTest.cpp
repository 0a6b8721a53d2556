/*
 * Checks a ground slab made of overlapping tiles, optional shadows under them and one strip at
 * each end. The table cases fix the exact geometry for several widths; separate tests cover the
 * form without a shadow argument, a slab higher than its frame, and a run without a sprite sheet.
 * The size of the node follows the request even when the pictures can't fill it or are missing, so
 * log lines are checked as well in those cases.
 */
#include "Classes/Game/Layers/Objects/GroundNode.h"

#include <ostream>

#include "tests/Classes/Game/Layers/Objects/ObjectsTestSupport.h"

namespace {

using objects_test::only;
using objects_test::Piece;
using objects_test::piecesOf;

const std::vector<std::string> kFrames = {"main_ground.png", "main_ground_shadow.png",
                                          "main_ground_highlight.png", "main_ground_lowlight.png"};

struct Tile {
    float x;
    float width;
};

struct GroundCase {
    std::string name;
    float width;
    float height;
    bool withShadow;
    std::vector<Tile> tiles;  // the crops of the tile frame, left to right
};

std::ostream& operator<<(std::ostream& os, const GroundCase& c) {
    return os << c.name;
}

// The node is two units wider than asked. Crops are at most 319.5 wide and start every 318.5, so
// neighbours overlap by one unit. A width of 638 gives 640, with crops at 0, 318.5 and 637, the
// last one 3 wide. At 317.5 the first crop already covers the full 319.5, yet a second one
// follows, because its start at 318.5 still lies inside the node.
const GroundCase kGroundCases[] = {
    {"Width0", 0.0f, 50.0f, true, {{0.0f, 2.0f}}},
    {"Width638", 638.0f, 80.0f, true, {{0.0f, 319.5f}, {318.5f, 319.5f}, {637.0f, 3.0f}}},
    {"OneTileWideStillOverlaps", 317.5f, 80.0f, true, {{0.0f, 319.5f}, {318.5f, 1.0f}}},
    {"JustOverOneTile", 318.0f, 80.0f, true, {{0.0f, 319.5f}, {318.5f, 1.5f}}},
    {"ScaffoldNoShadow", 38.0f, 52.0f, false, {{0.0f, 40.0f}}},
    {"FullHeight",
     1000.0f,
     275.0f,
     true,
     {{0.0f, 319.5f}, {318.5f, 319.5f}, {637.0f, 319.5f}, {955.5f, 46.5f}}},
};

class GroundTiling : public objects_test::ObjectsTest,
                     public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundTiling, CropsStripsAndShadow) {
    const GroundCase& c = GetParam();
    auto node = GroundNode::create(c.width, c.height, c.withShadow);
    ASSERT_TRUE(node);
    const float nodeWidth = c.width + 2.0f;
    EXPECT_FLOAT_EQ(node->getContentSize().width, nodeWidth);
    EXPECT_FLOAT_EQ(node->getContentSize().height, c.height);
    EXPECT_FLOAT_EQ(node->getAnchorPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(node->getAnchorPoint().y, 0.0f);

    const std::vector<Piece> pieces = piecesOf(*node, kFrames);
    const std::vector<Piece> tiles = only(pieces, "main_ground.png");
    ASSERT_EQ(tiles.size(), c.tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_FLOAT_EQ(tiles[i].left, c.tiles[i].x) << "tile " << i;
        EXPECT_FLOAT_EQ(tiles[i].width, c.tiles[i].width) << "tile " << i;
        EXPECT_FLOAT_EQ(tiles[i].bottom, 0.0f) << "tile " << i;
        EXPECT_FLOAT_EQ(tiles[i].height, c.height) << "tile " << i;
    }
    // Shadows hang 4.5 below the node, one under each tile.
    const std::vector<Piece> shadows = only(pieces, "main_ground_shadow.png");
    // A shadow repeats the left edge and width of its tile, so the tile table serves for both.
    ASSERT_EQ(shadows.size(), c.withShadow ? c.tiles.size() : 0u);
    for (std::size_t i = 0; i < shadows.size(); ++i) {
        EXPECT_FLOAT_EQ(shadows[i].left, c.tiles[i].x) << "shadow " << i;
        EXPECT_FLOAT_EQ(shadows[i].width, c.tiles[i].width) << "shadow " << i;
        EXPECT_FLOAT_EQ(shadows[i].bottom, -4.5f) << "shadow " << i;
        EXPECT_FLOAT_EQ(shadows[i].height, 4.5f) << "shadow " << i;
    }
    const std::vector<Piece> light = only(pieces, "main_ground_highlight.png");
    const std::vector<Piece> dark = only(pieces, "main_ground_lowlight.png");
    ASSERT_EQ(light.size(), 1u);
    ASSERT_EQ(dark.size(), 1u);
    EXPECT_FLOAT_EQ(light[0].left, 0.0f);
    EXPECT_FLOAT_EQ(dark[0].left, nodeWidth - 4.0f);
    EXPECT_FLOAT_EQ(light[0].width, 4.0f);
    EXPECT_FLOAT_EQ(dark[0].height, c.height);
    // Nothing else, and the end strips come last (drawn over the tiles).
    EXPECT_EQ(pieces.size(), tiles.size() + shadows.size() + 2);
    EXPECT_EQ(pieces[pieces.size() - 2].frame, "main_ground_highlight.png");
    EXPECT_EQ(pieces.back().frame, "main_ground_lowlight.png");
}

INSTANTIATE_TEST_SUITE_P(Table, GroundTiling, ::testing::ValuesIn(kGroundCases),
                         [](const auto& p) { return p.param.name; });

class GroundNodeTest : public objects_test::ObjectsTest {};

TEST_F(GroundNodeTest, TheTwoArgumentFormIsAScaffoldWithoutShadow) {
    auto node = GroundNode::create(100.0f, 52.0f);
    ASSERT_TRUE(node);
    // Leaving out the third argument must act like passing false.
    EXPECT_TRUE(only(piecesOf(*node, kFrames), "main_ground_shadow.png").empty());
    EXPECT_EQ(only(piecesOf(*node, kFrames), "main_ground.png").size(), 1u);
}

TEST_F(GroundNodeTest, ASlabTallerThanTheFrameIsDrawnFrameHighWithOneLogLine) {
    LogCapture log;
    // The frame is 275 high, so pieces stop there while the node keeps the requested 393. The
    // width becomes 702, which takes tiles at 0, 318.5 and 637.
    auto node = GroundNode::create(700.0f, 393.0f, true);
    ASSERT_TRUE(node);
    EXPECT_FLOAT_EQ(node->getContentSize().height, 393.0f);
    const std::vector<Piece> pieces = piecesOf(*node, kFrames);
    int tall = 0;
    for (const Piece& p : pieces) {
        EXPECT_LE(p.height, 275.0f) << p.frame;
        // Counts the pieces cut to exactly the frame height; shadows are lower and don't count.
        tall += p.height == 275.0f ? 1 : 0;
    }
    EXPECT_EQ(tall, 5);  // three tiles and the two end strips
    // Five pieces are shortened, but the slab reports it once, under the name of the tile frame.
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.count("main_ground.png"), 1);
}

class GroundNodeWithoutSheet : public objects_test::NoSheetTest {};

// The layout doesn't depend on loaded frames: 638 still gives a node 640 wide with its full set of
// children.
TEST_F(GroundNodeWithoutSheet, BuildsItsShapeWithoutPicturesAndNamesEachFrameOnce) {
    LogCapture log;
    auto node = GroundNode::create(638.0f, 80.0f, true);
    ASSERT_TRUE(node);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 640.0f);
    EXPECT_EQ(node->getChildrenCount(), 8u);  // three tiles, three shadows, two strips
    for (const std::string& frame : kFrames) {
        // The tile and shadow frames are each needed three times, yet a missing name is logged
        // just once.
        EXPECT_EQ(log.count(frame), 1) << frame;
    }
}

}  // namespace
