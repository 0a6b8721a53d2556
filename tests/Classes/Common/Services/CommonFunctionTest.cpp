// The screens' helpers: sound requests that respect the switch, frame animations, bounded
// random numbers, the language of picture names, and the modal layer that blocks the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/ModalLayer.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Engine/Scene/TouchAllAtOnceListener.h"
#include "Engine/Scene/TouchOneByOneListener.h"
#include "tests/support/GameSceneTest.h"

namespace {

using game::test::GameSceneTest;

// With the switch off the call returns 0 and nothing reaches the audio device; with it on, the
// same call returns a positive id and is counted once.
TEST_F(GameSceneTest, EffectsPlayOnlyWithSoundOn) {
    PrivateUserDefault::setSound(false);
    EXPECT_EQ(CommonFunction::myEffectPlayWithFile("SE_Jump.wav"), 0u);
    EXPECT_TRUE(audio().effects.empty());
    PrivateUserDefault::setSound(true);
    EXPECT_GT(CommonFunction::myEffectPlayWithFile("SE_Jump.wav"), 0u);
    EXPECT_EQ(effectCount("SE_Jump.wav"), 1);
}

// Both ends of the range are included and the order follows the arguments: 4 to 1 gives four
// frames, with number 4 first, the reverse of 1 to 4.
TEST_F(GameSceneTest, AnimationsCountUpOrDown) {
    loadSheet("main_gameimage.plist");
    const auto down = CommonFunction::createAnimation("main_char_walk_%d.png", 4, 1, 0.1f);
    ASSERT_EQ(down->frames.size(), 4u);
    const auto up = CommonFunction::createAnimation("main_char_walk_%d.png", 1, 4, 0.1f);
    EXPECT_EQ(down->frames[0], up->frames[3]);
    EXPECT_EQ(down->frames[3], up->frames[0]);
    EXPECT_FLOAT_EQ(down->delayPerUnit, 0.1f);
    EXPECT_EQ(CommonFunction::frameName("main_spring_%d.png", 5), "main_spring_5.png");
}

// Frames 3 to 6 are asked for and two remain, so a gap shortens the animation rather than failing
// it. The missing name goes to the log.
TEST_F(GameSceneTest, AMissingFrameIsLeftOutOfItsAnimation) {
    loadSheet("main_gameimage.plist");
    LogCapture log;
    const auto a = CommonFunction::createAnimation("main_char_walk_%d.png", 3, 6, 0.1f);
    EXPECT_EQ(a->frames.size(), 2u);  // 3 and 4 exist
    EXPECT_TRUE(log.contains("main_char_walk_5.png"));
}

// The upper end is excluded and the result is low + r % (high - low). For 3 to 10 the width is 7,
// so r = 4294967295 leaves 3 and gives 6. An equal or reversed range returns its first argument,
// as (7, 3) gives 7.
TEST(CommonFunctionRandom, StaysInItsRangeAndGivesTheLowEndWhenEmpty) {
    std::uint32_t next = 0;
    CommonFunction::setRandomSource([&next] { return next; });
    EXPECT_EQ(CommonFunction::getRandomInt(5, 5), 5);
    EXPECT_EQ(CommonFunction::getRandomInt(7, 3), 7);
    for (std::uint32_t r : {0u, 1u, 6u, 7u, 4294967295u}) {
        next = r;
        const int v = CommonFunction::getRandomInt(3, 10);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 10);
        EXPECT_EQ(v, 3 + static_cast<int>(r % 7));
    }
    // The widest range does not overflow.
    next = 4294967294u;
    // The width is 4294967295, which fits an unsigned 32-bit number but not an int. The remainder
    // is r itself, and -2147483648 + 4294967294 = 2147483646.
    EXPECT_EQ(CommonFunction::getRandomInt(-2147483647 - 1, 2147483647), 2147483646);
    // The installed source refers to the local variable next, so it has to be replaced before the
    // test returns.
    CommonFunction::setRandomSource({});
}

TEST_F(GameSceneTest, PictureNamesFollowTheLanguage) {
    EXPECT_STREQ(CommonFunction::getLanguageSuffix(), "en");
    setJapanese(true);
    EXPECT_TRUE(CommonFunction::isJapanese());
    EXPECT_STREQ(CommonFunction::getLanguageSuffix(), "jp");
}

class TestModal : public ModalLayer {
  public:
    static std::unique_ptr<TestModal> make() {
        std::unique_ptr<TestModal> layer(new TestModal());
        layer->init();
        return layer;
    }
    int began = 0;

  protected:
    // Counts the touch, then hands it to the base class so that the real blocking decision is the
    // one tested.
    bool onTouchBegan(const pe::Touch& touch) override {
        ++began;
        return ModalLayer::onTouchBegan(touch);
    }
};

// The listener on the scene stands for whatever lies below the modal layer. The first tap reaches
// the layer alone; after the close, an identical tap reaches the listener.
TEST_F(GameSceneTest, AModalLayerTakesEveryTouchUntilItCloses) {
    int below = 0;
    auto listener = pe::TouchAllAtOnceListener::create();
    listener->onTouchesBegan = [&below](const std::vector<pe::Touch>&) { ++below; };
    scene()->addEventListener(std::move(listener));
    TestModal* modal = scene()->addChild(TestModal::make(), 10);
    EXPECT_FLOAT_EQ(modal->getWinCenter().x, 160.0f);
    tap(Point2D(10.0f, 10.0f));
    EXPECT_EQ(modal->began, 1);
    EXPECT_EQ(below, 0);
    // A frame runs between the close and the next tap, and the raw pointer is not used again after
    // this call.
    modal->menuCloseCallBack();
    frame();
    tap(Point2D(10.0f, 10.0f));
    EXPECT_EQ(below, 1);
}

}  // namespace
