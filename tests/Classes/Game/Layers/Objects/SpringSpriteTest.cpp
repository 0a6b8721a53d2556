/*
 * Plays the spring's expand animation in small time steps and checks which sheet frame is visible
 * at chosen moments. The sprite starts on frame five, runs through one to five, and must end at
 * rest on five again.
 */
#include "Classes/Game/Layers/Objects/SpringSprite.h"

#include "tests/Classes/Game/Layers/Objects/ObjectsTestSupport.h"

namespace {

const std::vector<std::string> kSpringFrames = {"main_spring_1.png", "main_spring_2.png",
                                                "main_spring_3.png", "main_spring_4.png",
                                                "main_spring_5.png"};

class SpringSpriteTest : public objects_test::ObjectsTest {};

TEST_F(SpringSpriteTest, RestsOnFrameFiveAndExpandsThroughOneToFive) {
    SpringSprite* spring = scene()->addChild(SpringSprite::create());
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(objects_test::frameOf(*spring, kSpringFrames), "main_spring_5.png");
    EXPECT_FLOAT_EQ(spring->getAnchorPoint().x, 0.5f);
    spring->expand();
    // Frame k (1-based) is shown from 0.03 (k - 1) s; sampled in the middle of each.
    const float step = 1.0f / 600.0f;
    // Nine steps of 1/600 s reach 0.015 s, the middle of frame one; the loop then samples at
    // 0.045, 0.075, 0.105 and 0.135 s.
    run(0.015f, step);
    EXPECT_EQ(objects_test::frameOf(*spring, kSpringFrames), "main_spring_1.png");
    for (int k = 2; k <= 5; ++k) {
        run(0.03f, step);
        EXPECT_EQ(objects_test::frameOf(*spring, kSpringFrames),
                  "main_spring_" + std::to_string(k) + ".png");
    }
    run(0.5f);
    EXPECT_EQ(objects_test::frameOf(*spring, kSpringFrames), "main_spring_5.png");
    EXPECT_EQ(spring->getNumberOfRunningActions(), 0u);
}

}  // namespace
