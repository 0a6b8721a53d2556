/*
 * Runs the message overlay through its life in a scene, once with the Japanese picture and once
 * with the English one. Each test adds the layer under tag 6, drives it with simulated time, taps
 * or key events, and then looks tag 6 up again: a null result means the layer has closed and left
 * the scene. The spin starts only when showMessage is called, so the tests that need it call it
 * after adding the layer.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Classes/Game/Layers/Overlays/MessageLayer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/KeyCode.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "tests/Classes/Game/Layers/Overlays/OverlayTestSupport.h"

namespace {

struct MessageCase {
    const char* name;
    bool japanese;
    const char* frame;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MessageCase.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

const MessageCase kMessageCases[] = {
    {"Japanese", true, "ending_message_hard_jp.png"},
    {"English", false, "ending_message_hard_en.png"},
};

class MessageLayerTest : public game::test::GameSceneTest,
                         public ::testing::WithParamInterface<MessageCase> {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("ending_gameimage.plist");
    }
};

TEST_P(MessageLayerTest, SpinsInTwiceWhileGrowingThenATouchClosesIt) {
    // Its listener holds a pointer to this local, so no touch may be dispatched once the test body
    // has ended.
    overlay_test::TouchCounter below(*scene());
    auto created = MessageLayer::create(GetParam().japanese);
    ASSERT_NE(created, nullptr);
    // The scene takes ownership here; layer, dim and message are borrowed pointers, not to be used
    // after the closing tap.
    MessageLayer* layer = scene()->addChild(std::move(created), 6, 6);
    auto* dim = layer->getChildByTag<pe::LayerColor>(MessageLayer::kDimTag);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getOpacity(), 128);
    auto* message = layer->getChildByTag<pe::Sprite>(MessageLayer::kMessageTag);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getSpriteFrame(),
              pe::SpriteFrameCache::getInstance().getSpriteFrameByName(GetParam().frame));
    EXPECT_EQ(message->getPosition(), Point2D(160.0f, 240.0f));
    EXPECT_FLOAT_EQ(message->getScale(), 0.0f);

    // Not before it is asked to.
    run(0.5f);
    EXPECT_FLOAT_EQ(message->getScale(), 0.0f);

    layer->showMessage();
    run(0.4f);
    // Half scale and one full turn at 0.4 s fit a steady 0.8 s spin; the tolerances allow roughly
    // 0.02 s of drift.
    EXPECT_NEAR(message->getScale(), 0.5f, 0.03f);
    EXPECT_NEAR(message->getRotation(), 360.0f, 20.0f);
    // 0.9 s in total is past the end, so the final values are compared without a tolerance.
    run(0.5f);
    EXPECT_FLOAT_EQ(message->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(message->getRotation(), 720.0f);

    // Far from the message's centre at (160, 240).
    tap(Point2D(20.0f, 20.0f));
    EXPECT_EQ(scene()->getChildByTag(6), nullptr);
    EXPECT_EQ(below.began, 0);
}

TEST_P(MessageLayerTest, ATouchDuringTheSpinClosesItAtOnce) {
    MessageLayer* layer = scene()->addChild(MessageLayer::create(GetParam().japanese), 6, 6);
    layer->showMessage();
    run(0.2f);
    tap(Point2D(300.0f, 400.0f));
    EXPECT_EQ(scene()->getChildByTag(6), nullptr);
    run(1.0f);  // the spin's remaining time passes with nothing left to run
}

// The keys that stand for a tap (press, confirm, back) close it; the others leave it up.
TEST_P(MessageLayerTest, APressConfirmOrBackKeyClosesItOtherKeysDoNot) {
    struct KeyCase {
        pe::KeyCode key;
        bool closes;
    };
    const KeyCase cases[] = {
        {pe::KeyCode::Space, true},    {pe::KeyCode::Enter, true}, {pe::KeyCode::Escape, true},
        {pe::KeyCode::GamepadB, true}, {pe::KeyCode::P, false},    {pe::KeyCode::Left, false},
        {pe::KeyCode::Other, false},
    };
    for (const KeyCase& c : cases) {
        scene()->addChild(MessageLayer::create(GetParam().japanese), 6, 6);
        pe::Director::getInstance().getEventDispatcher().dispatchKey(c.key, true);
        pe::Director::getInstance().getEventDispatcher().dispatchKey(c.key, false);
        EXPECT_EQ(scene()->getChildByTag(6) == nullptr, c.closes)
            << "key " << static_cast<int>(c.key);
        // Clears the layer a non-closing key left up, so the next key's lookup cannot find it.
        scene()->removeChildByTag(6);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MessageLayerTest, ::testing::ValuesIn(kMessageCases),
                         [](const ::testing::TestParamInfo<MessageCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
