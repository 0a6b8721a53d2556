/*
 * Checks the result overlay that is laid over a scene at the end of a run: its picture and text
 * layout, its opening zoom, its sprite sheet and its handling of touches. The parameterised test
 * builds one overlay for each row of kResultCases and recomputes the expected positions from the
 * real sizes of the nodes, so it depends on layout ratios and not on picture sizes. The other
 * tests use the plain EndingSceneTest fixture and put an overlay into the scene themselves. In
 * each test the scene takes ownership of the overlay, and the tests keep raw pointers that are
 * good only while it stays a child.
 */
#include "Classes/Scenes/EndingLayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Engine/Scene/Label.h"
#include "tests/Classes/Scenes/Ending/EndingSceneTest.h"

namespace game::test {
namespace {

// One run result and what the overlay must show for it. The four strings from headline on are
// exact resource names, so a renamed picture or sound has to be changed here too.
struct ResultCase {
    const char* name;
    bool cleared;
    bool japanese;
    int percentage;
    int trials;
    const char* headline;
    const char* leftFigure;
    const char* rightFigure;
    const char* effect;
};

// Failure messages name the case, not its bytes.
void PrintTo(const ResultCase& c, std::ostream* os) {
    *os << c.name;
}

class EndingLayerTest : public EndingSceneTest, public testing::WithParamInterface<ResultCase> {
  protected:
    // Hands the new overlay to the scene and returns a pointer that does not own it. The null
    // check is an EXPECT because ASSERT macros need a function returning void; the calling test
    // therefore asserts on the result again before using it.
    EndingLayer* addResult(bool cleared, int percentage, int trials) {
        auto layer = EndingLayer::create(cleared, percentage, trials);
        EXPECT_NE(layer, nullptr);
        return scene()->addChild(std::move(layer), 5, 5);
    }
    // Collects every direct child with the tag, where getChildByTag gives back a single node. The
    // two figures share one tag and so do their two shadows. The order of getChildren is kept, and
    // the test relies on it: index 0 is the left figure, index 1 the right one.
    static std::vector<pe::Node*> childrenTagged(pe::Node& parent, int tag) {
        std::vector<pe::Node*> out;
        for (const auto& child : parent.getChildren()) {
            if (child->getTag() == tag) {
                out.push_back(child.get());
            }
        }
        return out;
    }
};

TEST_P(EndingLayerTest, ShowsTheRunsResultOnTheFrame) {
    const ResultCase& c = GetParam();
    setJapanese(c.japanese);
    EndingLayer* layer = addResult(c.cleared, c.percentage, c.trials);
    ASSERT_NE(layer, nullptr);

    auto* dim = layer->getChildByTag(EndingLayer::kDimTag);
    ASSERT_NE(dim, nullptr);
    // 127 of 255, so the scene behind stays about half visible.
    EXPECT_EQ(dim->getOpacity(), 127);
    auto* frame = layer->getChildByTag(EndingLayer::kFrameTag);
    ASSERT_TRUE(showsFrame(frame, "result_frame.png"));
    EXPECT_EQ(frame->getPosition(), Point2D(160, 240));
    const Size2D fs = frame->getContentSize();

    pe::Node* headline = frame->getChildByTag(EndingLayer::kHeadlineTag);
    ASSERT_TRUE(showsFrame(headline, c.headline));
    // Measured down from the top edge in units of the headline's own height, so the gap follows
    // the picture: a headline 40 high sits 58 below the top.
    EXPECT_FLOAT_EQ(headline->getPositionY(),
                    fs.height - 1.45f * headline->getContentSize().height);

    auto* number = frame->getChildByTag<pe::Label>(EndingLayer::kPercentageTag);
    auto* sign = frame->getChildByTag<pe::Label>(EndingLayer::kPercentSignTag);
    ASSERT_NE(number, nullptr);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(number->getString(), std::to_string(c.percentage));
    EXPECT_EQ(sign->getString(), "%");
    EXPECT_EQ(number->getColor(), Rgb8(230, 0, 18));
    EXPECT_EQ(sign->getColor(), Rgb8(230, 0, 18));
    const float nw = number->getContentSize().width;
    // The sign gets a slot 1.25 times its width, and number and slot are centred together. With a
    // frame 200 wide, a number 40 wide and a sign 16 wide, the slot is 20 and the start (200 - 60)
    // / 2 = 70; the number then sits at 90 and the sign at 70 + 40 + 15 = 125.
    const float pw = 1.25f * sign->getContentSize().width;
    ASSERT_GT(nw, 0.0f);
    const float start = (fs.width - (nw + pw)) / 2.0f;
    EXPECT_FLOAT_EQ(number->getPositionX(), start + nw / 2.0f);
    EXPECT_FLOAT_EQ(sign->getPositionX(), start + nw + 0.75f * pw);
    EXPECT_FLOAT_EQ(number->getPositionY(), 0.4f * fs.height);

    const auto figures = childrenTagged(*frame, EndingLayer::kFigureTag);
    const auto shadows = childrenTagged(*frame, EndingLayer::kShadowTag);
    ASSERT_EQ(figures.size(), 2u);
    ASSERT_EQ(shadows.size(), 2u);
    EXPECT_TRUE(showsFrame(figures[0], c.leftFigure));
    EXPECT_TRUE(showsFrame(figures[1], c.rightFigure));
    const Size2D left = figures[0]->getContentSize();
    const Size2D right = figures[1]->getContentSize();
    // Both figures are set in from their own side by half their width plus 25, and raised above
    // the 0.4 line by half their height. In a frame 200 wide, figures 60 wide stand at x 55 and x
    // 145.
    EXPECT_EQ(figures[0]->getPosition(),
              Point2D(left.width / 2 + 25, 0.4f * fs.height + left.height / 2));
    EXPECT_EQ(figures[1]->getPosition(),
              Point2D(fs.width - (right.width / 2 + 25), 0.4f * fs.height + right.height / 2));
    // Shadows are matched to figures by index, so they must be added in the same left, right
    // order. Opacity 51 is a fifth of 255.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(shadows[i]->getPosition(), figures[i]->getPosition());
        EXPECT_FLOAT_EQ(shadows[i]->getScaleX(), 1.4f);
        EXPECT_FLOAT_EQ(shadows[i]->getScaleY(), 1.2f);
        EXPECT_EQ(shadows[i]->getColor(), Rgb8(0, 0, 0));
        EXPECT_EQ(shadows[i]->getOpacity(), 51);
    }

    pe::Node* caption = frame->getChildByTag(EndingLayer::kTrialCaptionTag);
    ASSERT_TRUE(showsFrame(
        caption, std::string("result_str_try_count_") + (c.japanese ? "jp" : "en") + ".png"));
    auto* trials = frame->getChildByTag<pe::Label>(EndingLayer::kTrialNumberTag);
    ASSERT_NE(trials, nullptr);
    EXPECT_EQ(trials->getString(), std::to_string(c.trials));
    EXPECT_EQ(trials->getColor(), Rgb8(0, 0, 0));
    EXPECT_FLOAT_EQ(trials->getScale(), 0.5f);
    pe::Node* unit = frame->getChildByTag(EndingLayer::kTrialUnitTag);
    // The unit picture belongs to the Japanese line only; in English it must be missing, not just
    // hidden.
    EXPECT_EQ(unit != nullptr, c.japanese);
    const float cw = caption->getContentSize().width;
    // The label is scaled to 0.5, so its width has to come from the bounding box: a label with a
    // content width of 40 takes up 20 on the line. The content size would ignore the scale.
    const float tw = trials->getBoundingBox().size.width;
    // Without a unit its share is 0, and the caption and number alone are centred.
    const float uw = unit != nullptr ? 1.25f * unit->getContentSize().width : 0.0f;
    const float lineStart = (fs.width - (cw + tw + uw)) / 2.0f;
    EXPECT_FLOAT_EQ(caption->getPositionX(), lineStart + cw / 2);
    EXPECT_FLOAT_EQ(trials->getPositionX(), lineStart + cw + tw / 2);
    EXPECT_FLOAT_EQ(caption->getPositionY(), 0.15f * fs.height);
    if (unit != nullptr) {
        EXPECT_TRUE(showsFrame(unit, "result_str_count.png"));
        EXPECT_FLOAT_EQ(unit->getPositionX(), lineStart + cw + tw + 0.75f * uw);
    }

    EXPECT_EQ(effectCount(c.effect), 1);
    // Together with the count above, this rules out that the sound of the opposite result is
    // played as well.
    EXPECT_EQ(audio().effects.size(), 1u);
}

// A cleared run has two different figures, a failed run the same one on both sides. The rows also
// vary the trial count from one to three digits and include 0 percent, which must still be printed
// as a number.
const ResultCase kResultCases[] = {
    {"ClearedEnglish", true, false, 100, 3, "result_title_gameclear.png", "main_char_goal_1.png",
     "main_goal_princess.png", "SE_Success.mp3"},
    {"ClearedJapanese", true, true, 100, 12, "result_title_gameclear.png", "main_char_goal_1.png",
     "main_goal_princess.png", "SE_Success.mp3"},
    {"FailedEnglish", false, false, 37, 1, "result_title_gameover.png", "main_char_die_1.png",
     "main_char_die_1.png", "SE_Fail.mp3"},
    {"FailedJapaneseAtZero", false, true, 0, 250, "result_title_gameover.png",
     "main_char_die_1.png", "main_char_die_1.png", "SE_Fail.mp3"},
};

INSTANTIATE_TEST_SUITE_P(Results, EndingLayerTest, testing::ValuesIn(kResultCases),
                         [](const testing::TestParamInfo<ResultCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(EndingSceneTest, TheResultPercentageZoomsInAndSettles) {
    auto layer = EndingLayer::create(false, 42, 2);
    ASSERT_NE(layer, nullptr);
    // Taken before the overlay is moved into the scene, because the local variable gives up
    // ownership there. The node itself stays where it is, so the pointer remains usable.
    pe::Node* number =
        layer->getChildByTag(EndingLayer::kFrameTag)->getChildByTag(EndingLayer::kPercentageTag);
    scene()->addChild(std::move(layer), 5, 5);
    // The number starts five times too large and invisible, is opaque and shrunk past its final
    // size to 0.5 after 0.25 s, and has grown back to 1 another 0.1 s later.
    EXPECT_FLOAT_EQ(number->getScale(), 5.0f);
    EXPECT_EQ(number->getOpacity(), 0);
    run(0.25f);
    EXPECT_NEAR(number->getScale(), 0.5f, 1e-4);
    EXPECT_EQ(number->getOpacity(), 255);
    run(0.1f);
    EXPECT_NEAR(number->getScale(), 1.0f, 1e-4);
}

TEST_F(EndingSceneTest, TheResultOverlayHoldsItsSheetAndHidesTheIconAdWhenItGoes) {
    const std::string sheet = EndingLayer::kSheet;
    // The sheet must not be loaded yet, or the check after creation would pass without the overlay
    // having done anything.
    ASSERT_FALSE(pe::SpriteFrameCache::getInstance().isSheetLoaded(sheet));
    pe::Node* layer = scene()->addChild(EndingLayer::create(true, 100, 1), 5, 5);
    EXPECT_TRUE(pe::SpriteFrameCache::getInstance().isSheetLoaded(sheet));
    EXPECT_EQ(calls("showIconAd(0)"), 0);
    // Removal destroys the overlay, so the pointer must not be used after this line. The count of
    // 0 just before shows that the hiding call comes from the removal and not from the creation.
    scene()->removeChild(layer);
    EXPECT_EQ(calls("showIconAd(0)"), 1);
    EXPECT_FALSE(pe::SpriteFrameCache::getInstance().isSheetLoaded(sheet));
}

TEST_F(EndingSceneTest, TheResultOverlayLetsTouchesThrough) {
    int touched = 0;
    auto below = pe::Menu::create();
    auto item =
        pe::MenuItemSprite::create(pe::Sprite::createWithSpriteFrameName("main_icon_home.png"),
                                   nullptr, nullptr, [&touched](pe::MenuItem*) { ++touched; });
    // The button lies at the centre of the overlay's frame and on a lower layer, 1 against 5, so
    // the tap reaches it only if the overlay does not swallow touches.
    item->setPosition(160, 240);
    below->addItem(std::move(item));
    scene()->addChild(std::move(below), 1, 1);
    scene()->addChild(EndingLayer::create(false, 10, 1), 5, 5);
    tap({160, 240});
    EXPECT_EQ(touched, 1);
}

}  // namespace
}  // namespace game::test
