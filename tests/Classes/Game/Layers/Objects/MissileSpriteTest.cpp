/*
 * Checks that a missile sprite keeps alternating its two pictures on a running scene, and that
 * move() applies a record's currentX to the sprite while leaving its y alone.
 */
#include "Classes/Game/Layers/Objects/MissileSprite.h"

#include "tests/Classes/Game/Layers/Objects/ObjectsTestSupport.h"

namespace {

const std::vector<std::string> kMissileFrames = {"main_enemy_6_1.png", "main_enemy_6_2.png"};

class MissileSpriteTest : public objects_test::ObjectsTest {};

TEST_F(MissileSpriteTest, AlternatesItsTwoFramesForEver) {
    MissileSprite* missile = scene()->addChild(MissileSprite::create());
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(objects_test::frameOf(*missile, kMissileFrames), "main_enemy_6_1.png");
    const float step = 1.0f / 200.0f;
    // Half of a 0.1 s picture runs first, so samples fall at 0.05, 0.15, 0.25 s and so on,
    // mid-picture, where rounding in the 1/200 s steps cannot tip them across a change.
    run(0.05f, step);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(objects_test::frameOf(*missile, kMissileFrames),
                  i % 2 == 0 ? "main_enemy_6_1.png" : "main_enemy_6_2.png")
            << "at " << 0.05 + 0.1 * i << " s";
        run(0.1f, step);
    }
    EXPECT_EQ(missile->getNumberOfRunningActions(), 1u);
}

TEST_F(MissileSpriteTest, MovingChangesOnlyItsX) {
    auto missile = MissileSprite::create();
    ASSERT_TRUE(missile);
    missile->setPosition(500.0f, 260.0f);
    MissileData record;
    record.position = Point2D(500.0f, 260.0f);
    // Differs from position.x, so the check below shows which of the two move() reads.
    record.currentX = 473.25f;
    missile->move(record);
    EXPECT_FLOAT_EQ(missile->getPositionX(), 473.25f);
    EXPECT_FLOAT_EQ(missile->getPositionY(), 260.0f);
}

}  // namespace
