/*
 * Runs the jump and fly effects through their whole life of 0.2 seconds: a hold of 0.05, then a
 * fade of 0.15, then removal from the parent. The cases differ in the factory called, the frame
 * shown and the starting opacity; the timing is the same for all three.
 */
#include <functional>
#include <ostream>

#include "Classes/Game/Layers/Objects/FlyEffectSprite.h"
#include "Classes/Game/Layers/Objects/JumpEffectSprite.h"
#include "tests/Classes/Game/Layers/Objects/ObjectsTestSupport.h"

namespace {

struct EffectCase {
    std::string name;
    // Wraps factories with different arguments and result types behind one signature that hands
    // over ownership as a plain sprite.
    std::function<std::unique_ptr<pe::Sprite>()> make;
    std::string frame;
    int startOpacity;
};

std::ostream& operator<<(std::ostream& os, const EffectCase& c) {
    return os << c.name;
}

const std::vector<std::string> kFrames = {"main_effect_jump.png", "main_char_fly_1.png",
                                          "main_char_fly_2.png"};

const EffectCase kEffectCases[] = {
    {"Jump", [] { return JumpEffectSprite::create(); }, "main_effect_jump.png", 255},
    {"FlyRising", [] { return FlyEffectSprite::create(true); }, "main_char_fly_1.png", 102},
    {"FlyFalling", [] { return FlyEffectSprite::create(false); }, "main_char_fly_2.png", 102},
};

class EffectLifetime : public objects_test::ObjectsTest,
                       public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectLifetime, HoldsFadesAndRemovesItselfAfterTwoTenths) {
    const EffectCase& c = GetParam();
    // The effect gets a parent of its own, so that node's child count tells directly whether the
    // effect has removed itself.
    pe::Node* parent = scene()->addChild(pe::Node::create());
    pe::Sprite* effect = parent->addChild(c.make());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(objects_test::frameOf(*effect, kFrames), c.frame);
    EXPECT_EQ(effect->getOpacity(), c.startOpacity);
    const float step = 1.0f / 200.0f;
    run(0.045f, step);
    EXPECT_EQ(effect->getOpacity(), c.startOpacity);  // still held
    run(0.08f, step);                                 // halfway through the fade (0.125 s)
    // At 0.125 s half the fade has passed: 255 gives 127.5 and 102 gives 51.
    EXPECT_NEAR(effect->getOpacity(), c.startOpacity / 2.0, 3.0);
    run(0.07f, step);  // 0.195 s
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    run(0.01f, step);  // 0.205 s
    // From here the parent no longer owns the effect, so the raw pointer must not be used again.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, EffectLifetime, ::testing::ValuesIn(kEffectCases),
                         [](const auto& p) { return p.param.name; });

}  // namespace
