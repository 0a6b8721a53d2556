/*
 * Puts the loading overlay on a live scene, lets time run and taps, then reads what the player
 * would see: progress, label, tip picture, start button. The scene takes ownership of the overlay,
 * while the fixture keeps the delegate that counts game starts, so a start can still be checked
 * after the overlay has removed itself. Every test runs once per language. The waiting times
 * follow the count's random pauses, so a result is checked only when even the shortest or longest
 * plan has settled it.
 */
#include "Classes/Scenes/LoadingLayer.h"

#include <memory>
#include <string>

#include "Classes/Scenes/LoadingDelegate.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "tests/Classes/Scenes/Start/StartScreensTest.h"

namespace game::test {
namespace {

// Counts instead of setting a flag, so a second start by the same overlay would show as 2.
class CountingLoadingDelegate : public LoadingDelegate {
  public:
    void startGame() override { ++starts; }
    int starts = 0;
};

class LoadingLayerTest : public StartScreensTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        StartScreensTest::SetUp();
        // The language is set before a test body builds its overlay, because the tip and button
        // pictures depend on it.
        setJapanese(GetParam());
    }
    // Returns a plain pointer to a node the scene now owns; it must not be used once the overlay
    // has removed itself. Tag 4 is how the first test finds out that it has gone.
    LoadingLayer* addLoading() {
        auto layer = LoadingLayer::createWithDelegate(&delegate_);
        EXPECT_NE(layer, nullptr);
        return scene()->addChild(std::move(layer), 4, 4);
    }
    // Finds the button by tag through its menu, so it also works while the button is still hidden.
    static pe::Node* startItem(LoadingLayer* layer) {
        return layer->getChildByTag(LoadingLayer::kMenuTag)
            ->getChildByTag(LoadingLayer::kStartItemTag);
    }
    CountingLoadingDelegate delegate_;
};

// The count runs to 100 (between about 5.25 and 5.75 s with the pauses), the start button
// appears 0.25 s later, and only then does a tap on it start the game, once.
TEST_P(LoadingLayerTest, CountsToOneHundredThenOffersStart) {
    LoadingLayer* layer = addLoading();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(calls("showIconAd(3)"), 1);
    auto* label = layer->getChildByTag<pe::Label>(LoadingLayer::kLabelTag);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "0 %");

    // The shortest plan ends at 4 + 0.4 + 0.35 + 0.5 = 5.25 s, so at 5.2 s no plan can have
    // reached 100.
    run(5.2f);
    EXPECT_LT(layer->getProgress(), 100.0f);
    // The position is kept because the last tap comes when there is no button left to ask.
    const Point2D startAt = centreOf(startItem(layer));
    tap(startAt);  // hidden and disabled while counting
    EXPECT_EQ(delegate_.starts, 0);

    // 5.9 s is past the longest count of 5.75 s, and the next 0.3 s passes the latest button time
    // of 6.0 s.
    run(0.7f);
    EXPECT_EQ(layer->getProgress(), 100.0f);
    EXPECT_EQ(label->getString(), "100 %");
    run(0.3f);
    ASSERT_TRUE(layer->getIsStartShown());
    EXPECT_TRUE(layer->getChildByTag(LoadingLayer::kMenuTag)->isVisible());
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(layer->getChildByTag(LoadingLayer::kTipTag)->isVisible());
    EXPECT_EQ(calls("showIconAd(0)"), 1);

    tap(startAt);
    EXPECT_EQ(delegate_.starts, 1);
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
    frame();
    EXPECT_EQ(scene()->getChildByTag(4), nullptr) << "the overlay removes itself";
    tap(startAt);
    EXPECT_EQ(delegate_.starts, 1);
}

// Without its percentage label the overlay still counts to the end and shows its button.
TEST_P(LoadingLayerTest, WithoutItsLabelItStillCompletes) {
    LoadingLayer* layer = addLoading();
    ASSERT_NE(layer, nullptr);
    layer->removeChildByTag(LoadingLayer::kLabelTag);
    run(6.5f);
    EXPECT_EQ(layer->getProgress(), 100.0f);
    EXPECT_TRUE(layer->getIsStartShown());
    tap(centreOf(startItem(layer)));
    EXPECT_EQ(delegate_.starts, 1);
}

// The tip pictures and the button are the device language's.
TEST_P(LoadingLayerTest, ShowsTheLanguagesPictures) {
    LoadingLayer* layer = addLoading();
    ASSERT_NE(layer, nullptr);
    const std::string suffix = GetParam() ? "jp" : "en";
    auto* tip = layer->getChildByTag<pe::Sprite>(LoadingLayer::kTipTag);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getSpriteFrame(), pe::SpriteFrameCache::getInstance().getSpriteFrameByName(
                                         "loading_text_" + suffix + "_1.png"));
    run(0.6f);
    EXPECT_EQ(tip->getSpriteFrame(), pe::SpriteFrameCache::getInstance().getSpriteFrameByName(
                                         "loading_text_" + suffix + "_2.png"));
    EXPECT_GT(startItem(layer)->getContentSize().width, 0.0f) << "loading_start_" << suffix;
    EXPECT_FALSE(log_.contains("loading_")) << "no frame is missing";
}

// The screen under the overlay does not react while it is there.
TEST_P(LoadingLayerTest, SwallowsTouches) {
    int below = 0;
    auto menu = pe::Menu::create();
    auto item = pe::MenuItemSprite::create(pe::Sprite::createWithSpriteFrameName("main_bar.png"));
    item->setCallback([&below](pe::MenuItem*) { ++below; });
    item->setPosition(160, 240);
    menu->addItem(std::move(item));
    // Order 1 puts this menu below the overlay's 4, and its item lies exactly where the tap lands.
    scene()->addChild(std::move(menu), 1, 1);
    addLoading();
    tap(Point2D(160, 240));
    EXPECT_EQ(below, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, LoadingLayerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "Japanese" : "English");
                         });

}  // namespace
}  // namespace game::test
