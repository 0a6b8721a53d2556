/*
 * Pins down that rectangles are closed: points on an edge or corner belong to them, and rectangles
 * that merely touch intersect. A table of pairs covers overlap, contact and near misses on each
 * side, and one further test checks edges and points. Rectangles are given as x, y, width and
 * height.
 */
#include "Engine/Base/Rect2D.h"

#include <gtest/gtest.h>

namespace {

// The expected result holds for both orders of the pair, so each case needs only one row.
struct IntersectCase {
    const char* name;
    Rect2D a;
    Rect2D b;
    bool intersects;
};

// a is always (10, 20) - (40, 60).
const IntersectCase kCases[] = {
    {"overlapping", {10, 20, 30, 40}, {30, 50, 30, 40}, true},
    {"inside", {10, 20, 30, 40}, {15, 25, 5, 5}, true},
    {"sameRect", {10, 20, 30, 40}, {10, 20, 30, 40}, true},
    {"touchingRightEdge", {10, 20, 30, 40}, {40, 20, 10, 10}, true},
    {"touchingLeftEdge", {10, 20, 30, 40}, {0, 30, 10, 10}, true},
    {"touchingTopEdge", {10, 20, 30, 40}, {20, 60, 5, 5}, true},
    {"touchingBottomEdge", {10, 20, 30, 40}, {20, 10, 5, 10}, true},
    {"touchingCorner", {10, 20, 30, 40}, {40, 60, 5, 5}, true},
    {"zeroSizeOnEdge", {10, 20, 30, 40}, {40, 30, 0, 0}, true},
    {"zeroSizeInside", {10, 20, 30, 40}, {20, 30, 0, 0}, true},
    {"justRight", {10, 20, 30, 40}, {40.001f, 20, 10, 10}, false},
    {"justLeft", {10, 20, 30, 40}, {0, 20, 9.999f, 10}, false},
    {"justAbove", {10, 20, 30, 40}, {10, 60.001f, 10, 10}, false},
    {"justBelow", {10, 20, 30, 40}, {10, 0, 10, 19.999f}, false},
    {"overlapInXOnly", {10, 20, 30, 40}, {20, 100, 5, 5}, false},
    {"overlapInYOnly", {10, 20, 30, 40}, {100, 30, 5, 5}, false},
};

class Rect2DIntersectTest : public testing::TestWithParam<IntersectCase> {};

TEST_P(Rect2DIntersectTest, ClosedAndSymmetric) {
    const IntersectCase& c = GetParam();
    EXPECT_EQ(c.a.intersectsRect(c.b), c.intersects);
    // Swapping the operands turns a contact on the right into one on the left, so a comparison
    // that is strict on one side only fails here.
    EXPECT_EQ(c.b.intersectsRect(c.a), c.intersects);
}

INSTANTIATE_TEST_SUITE_P(Cases, Rect2DIntersectTest, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Rect2DTest, EdgesAndClosedContainment) {
    // The maximum edges are origin plus size: 10 + 30 = 40 and 20 + 40 = 60.
    const Rect2D r(10, 20, 30, 40);
    EXPECT_EQ(r.getMinX(), 10);
    EXPECT_EQ(r.getMaxX(), 40);
    EXPECT_EQ(r.getMinY(), 20);
    EXPECT_EQ(r.getMaxY(), 60);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_TRUE(r.containsPoint({25, 60}));
    // The offset of 0.001 is far above float spacing near 40, so the point really lies outside.
    EXPECT_FALSE(r.containsPoint({40.001f, 30}));
    EXPECT_FALSE(r.containsPoint({25, 19.999f}));
}

}  // namespace
