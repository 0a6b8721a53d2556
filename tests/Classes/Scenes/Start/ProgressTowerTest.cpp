/*
 * Checks the tower of cleared stages in three steps: the height computed from the progress, the
 * split of that height into slabs, and the node built from the split. The first two are plain
 * calculations and need no scene; only the node tests load a sprite sheet. The rule behind the
 * split is that a slab may not exceed 275, so a higher tower is covered by overlapping slabs.
 */
#include "Classes/Scenes/ProgressTower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/GameSceneTest.h"

namespace {

// The tower's height per cleared count: 76 + (0.9 h - 194) * n / 8.
struct HeightCase {
    // Worked through for height 480 and 4 cleared: 0.9 * 480 - 194 = 238, times 4 / 8 = 119, plus
    // 76 = 195.
    float visibleHeight;
    int cleared;
    float height;
};

class ProgressTowerHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(ProgressTowerHeightTest, GrowsWithTheClearedStages) {
    const HeightCase& c = GetParam();
    EXPECT_NEAR(ProgressTower::heightFor(c.cleared, c.visibleHeight), c.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressTowerHeightTest,
                         ::testing::Values(HeightCase{480, 0, 76}, HeightCase{480, 1, 105.75f},
                                           HeightCase{480, 4, 195}, HeightCase{480, 6, 254.5f},
                                           HeightCase{480, 7, 284.25f}, HeightCase{480, 8, 314},
                                           HeightCase{568, 0, 76}, HeightCase{568, 5, 274.25f},
                                           HeightCase{568, 8, 393.2f}),
                         [](const ::testing::TestParamInfo<HeightCase>& param) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the height is cut to a whole number: "h480_cleared4".
                             return "h" +
                                    std::to_string(static_cast<int>(param.param.visibleHeight)) +
                                    "_cleared" + std::to_string(param.param.cleared);
                         });

// A tower up to the frame's height is one slab with the shadow, as the plain ground is.
TEST(ProgressTowerPlan, UpTo275IsOneShadowedSlab) {
    // 274.9 and 275 test the limit from below and exactly on it; 275 itself still fits one slab.
    for (float h : {76.0f, 195.0f, 274.9f, 275.0f}) {
        const auto slabs = ProgressTower::plan(h);
        ASSERT_EQ(slabs.size(), 1u) << h;
        EXPECT_EQ(slabs[0].y, 0.0f);
        EXPECT_EQ(slabs[0].height, h);
        EXPECT_TRUE(slabs[0].withShadow);
    }
}

// Taller towers: every slab at most 275 high, the top one reaching the tower's top, each one
// reaching 40 up under the one above, only the bottom one shadowed.
TEST(ProgressTowerPlan, TallerTowersStackSlabsOfAtMost275) {
    // For 314 the top slab covers 39 to 314, so the one below must end at 39 + 40 = 79. 510 is the
    // most two slabs can cover, 2 * 275 - 40, so 551 needs a third.
    for (float h : {275.5f, 284.25f, 314.0f, 393.2f, 510.0f, 551.0f, 900.0f}) {
        const auto slabs = ProgressTower::plan(h);
        ASSERT_GE(slabs.size(), 2u) << h;
        EXPECT_EQ(slabs.front().y, 0.0f);
        EXPECT_TRUE(slabs.front().withShadow);
        EXPECT_FLOAT_EQ(slabs.back().y + slabs.back().height, h);
        // The top slab has the full height; a shorter remainder can only lie further down.
        EXPECT_FLOAT_EQ(slabs.back().height, ProgressTower::kMaxSlabHeight);
        for (std::size_t i = 0; i < slabs.size(); ++i) {
            EXPECT_LE(slabs[i].height, ProgressTower::kMaxSlabHeight) << h << " slab " << i;
            EXPECT_GT(slabs[i].height, 0.0f);
            if (i > 0) {
                EXPECT_FALSE(slabs[i].withShadow);
                // Neighbours must share exactly the overlap: a smaller one would break the chain,
                // a larger one would shift the slabs.
                EXPECT_FLOAT_EQ(slabs[i - 1].y + slabs[i - 1].height,
                                slabs[i].y + ProgressTower::kOverlap)
                    << h << " slab " << i;
            }
        }
    }
}

class ProgressTowerNodeTest : public game::test::GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The sheet is loaded before a test creates a tower, whose grounds are made from sprite
        // frames.
        loadSheet("main_gameimage.plist");
    }
};

// The node holds one ground per slab, each no taller than the ground frame.
TEST_F(ProgressTowerNodeTest, TheAllClearedTowerOnATallScreenIsStacked) {
    // This gives 76 + (0.9 * 568 - 194) = 393.2, well over 275, so stacking is certain.
    const float height = ProgressTower::heightFor(8, 568.0f);
    auto tower = ProgressTower::create(50.0f, height);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->getChildrenCount(), ProgressTower::plan(height).size());
    EXPECT_GE(tower->getChildrenCount(), 2u);
    // Collects the highest upper edge among the children, which must meet the tower's own height
    // with no gap or excess.
    float top = 0.0f;
    for (const auto& child : tower->getChildren()) {
        EXPECT_LE(child->getContentSize().height, ProgressTower::kMaxSlabHeight);
        top = std::max(top, child->getPositionY() + child->getContentSize().height);
    }
    EXPECT_FLOAT_EQ(top, height);
    EXPECT_FLOAT_EQ(tower->getContentSize().height, height);
}

TEST_F(ProgressTowerNodeTest, ALowTowerIsOneGround) {
    auto tower = ProgressTower::create(25.0f, 195.0f);
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(tower->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(tower->getChildren().front()->getContentSize().height, 195.0f);
    EXPECT_FLOAT_EQ(tower->getChildren().front()->getPositionY(), 0.0f);
}

}  // namespace
