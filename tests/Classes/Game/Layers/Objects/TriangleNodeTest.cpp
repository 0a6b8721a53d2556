/*
 * Builds a row of triangles from a TriangleData record and checks the node's size and its sprite
 * children. One parameterised test covers both orientations and an empty row.
 */
#include "Classes/Game/Layers/Objects/TriangleNode.h"

#include <ostream>

#include "tests/Classes/Game/Layers/Objects/ObjectsTestSupport.h"

namespace {

struct TriangleCase {
    std::string name;
    int count;
    bool isUpright;
};

// Test output shows a failing case by its name, because GoogleTest prints parameters through this
// operator.
std::ostream& operator<<(std::ostream& os, const TriangleCase& c) {
    return os << c.name;
}

const TriangleCase kTriangleCases[] = {
    {"ThreeUpsideDown", 3, false},
    {"TwoUpright", 2, true},
    {"One", 1, true},
    {"Empty", 0, true},
};

class TriangleRow : public objects_test::ObjectsTest,
                    public ::testing::WithParamInterface<TriangleCase> {};

TEST_P(TriangleRow, TrianglesTwentyTwoApartOnTheBottomEdge) {
    const TriangleCase& c = GetParam();
    TriangleData record;
    record.count = c.count;
    record.isUpright = c.isUpright;
    auto node = TriangleNode::create(record);
    ASSERT_TRUE(node);
    // The width follows the count and the height does not: three triangles give 66 x 19, none give
    // 0 x 19.
    EXPECT_FLOAT_EQ(node->getContentSize().width, 22.0f * static_cast<float>(c.count));
    EXPECT_FLOAT_EQ(node->getContentSize().height, 19.0f);
    // This must stop the test on a mismatch, since the loop below indexes the children up to the
    // count.
    ASSERT_EQ(node->getChildrenCount(), static_cast<std::size_t>(c.count));
    for (int i = 0; i < c.count; ++i) {
        const auto* sprite =
            dynamic_cast<const pe::Sprite*>(node->getChildren()[static_cast<std::size_t>(i)].get());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(objects_test::frameOf(*sprite, {"main_enemy_1.png"}), "main_enemy_1.png");
        EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.0f);
        EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 0.0f);
        // With a bottom-left anchor the position is the sprite's left edge, so three triangles
        // start at 0, 22 and 44.
        EXPECT_FLOAT_EQ(sprite->getPositionX(), 22.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(sprite->getPositionY(), 0.0f);
        EXPECT_EQ(sprite->isFlippedY(), !c.isUpright);
        EXPECT_FALSE(sprite->isFlippedX());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TriangleRow, ::testing::ValuesIn(kTriangleCases),
                         [](const auto& p) { return p.param.name; });

}  // namespace
