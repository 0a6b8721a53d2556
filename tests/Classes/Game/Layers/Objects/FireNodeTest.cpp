/*
 * Checks a column of flames: how the sprites are stacked when the node is created, and how the
 * whole column is moved afterwards. The flames keep their places inside the node, so a move
 * changes the node's own height and nothing below it.
 */
#include "Classes/Game/Layers/Objects/FireNode.h"

#include "tests/Classes/Game/Layers/Objects/ObjectsTestSupport.h"

namespace {

class FireNodeTest : public objects_test::ObjectsTest {};

TEST_F(FireNodeTest, AColumnOfFourFlamesIsTwelveBySixty) {
    auto node = FireNode::create(4);
    ASSERT_TRUE(node);
    EXPECT_FLOAT_EQ(node->getContentSize().width, 12.0f);
    EXPECT_FLOAT_EQ(node->getContentSize().height, 60.0f);
    EXPECT_FLOAT_EQ(node->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(node->getAnchorPoint().y, 0.0f);
    ASSERT_EQ(node->getChildrenCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto* flame = dynamic_cast<const pe::Sprite*>(node->getChildren()[i].get());
        ASSERT_NE(flame, nullptr);
        EXPECT_EQ(objects_test::frameOf(*flame, {"main_enemy_5.png"}), "main_enemy_5.png");
        EXPECT_FLOAT_EQ(flame->getAnchorPoint().y, 0.0f);
        // Centred on the column: half the flame's own width (12).
        EXPECT_FLOAT_EQ(flame->getPositionX(), flame->getContentSize().width / 2.0f);
        EXPECT_FLOAT_EQ(flame->getPositionX(), 6.0f);
        // Flames stand 15 apart with their anchors at the bottom, at 0, 15, 30 and 45, so four of
        // them fill the height of 60.
        EXPECT_FLOAT_EQ(flame->getPositionY(), 15.0f * static_cast<float>(i));
    }
}

TEST_F(FireNodeTest, MovingChangesOnlyTheHeight) {
    auto node = FireNode::create(3);
    ASSERT_TRUE(node);
    node->setPosition(400.0f, 145.0f);
    FireData fire;
    fire.position = Point2D(400.0f, 145.0f);
    // The height comes from currentY, not from position.y, which stays at 145 here.
    fire.currentY = 212.5f;
    node->move(fire);
    EXPECT_FLOAT_EQ(node->getPositionX(), 400.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 212.5f);
    // A second, lower value shows that the height is set outright and not added to the previous
    // one.
    fire.currentY = 150.0f;
    node->move(fire);
    EXPECT_FLOAT_EQ(node->getPositionX(), 400.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 150.0f);
    EXPECT_FLOAT_EQ(node->getChildren()[2]->getPositionY(), 30.0f);
}

}  // namespace
