/*
 * Scripted sequences of calls drive a progress node, and after every step the bar's percentage and
 * the label's text are compared with the values in a table. The steps of one sequence run on the
 * same node, so each builds on the state the one before left and their order matters. Further
 * tests check where bar and label sit and that updates which leave the text alone use no heap. The
 * last part takes the meter by itself: how it clamps its input, which part of its picture it
 * shows, and what it does when that picture is missing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/Hud/MeterSprite.h"
#include "Classes/Game/Layers/Hud/ProgressNode.h"
#include "Engine/Scene/Label.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/HeapCounter.h"

namespace {

// Every ordered comparison with NaN is false, so a clamp built from plain comparisons could let it
// through. Both tables therefore feed it in.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One call on the node and what bar and label show after it.
struct Step {
    // Set and Update call the node. MeterOnly goes straight to the meter inside it, which moves
    // the bar without touching the label.
    enum Kind { Set, Update, MeterOnly } kind;
    float value;
    // What the node's getPercentage() returns after the step, which may differ from the value
    // passed in.
    float bar;
    const char* label;
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct ProgressCase {
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument lookup and prints the case's name with a failure. Without it
// the struct would be printed as raw bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

// Set takes any value, clamps it to 0..100 and may go back, with NaN as 0. Update ignores NaN and
// whatever is less than a tenth above the whole number shown: with 0% shown, 0.05 is dropped and
// 0.1 moves the bar. An update to 100 on a bar that is already full leaves the label as it was, so
// 40% stays there, while from 99.99 it turns the label to 100%.
const ProgressCase kProgressCases[] = {
    {"NewNodeShowsZero", {}},
    {"BarInTenthsLabelInWholesNeverBack",
     {{Step::Set, 0.0f, 0.0f, "0%/100%"},
      {Step::Update, 57.35f, 57.35f, "57%/100%"},
      {Step::Update, 57.4f, 57.4f, "57%/100%"},
      {Step::Update, 12.0f, 57.4f, "57%/100%"}}},
    {"LessThanATenthAboveTheWholeShownIsIgnored",
     {{Step::Set, 0.0f, 0.0f, "0%/100%"},
      {Step::Update, 0.05f, 0.0f, "0%/100%"},
      {Step::Update, 0.1f, 0.1f, "0%/100%"},
      {Step::Update, 0.99f, 0.99f, "0%/100%"},
      {Step::Update, 1.0f, 1.0f, "1%/100%"}}},
    // The shown whole is the bar's percentage rounded down, so 57.9 after 57.35 moves the bar
    // (57.9 >= 57.1) and a later 57.95 does too.
    {"StepsCountFromTheWholeShown",
     {{Step::Set, 57.35f, 57.35f, "57%/100%"},
      {Step::Update, 57.9f, 57.9f, "57%/100%"},
      {Step::Update, 57.95f, 57.95f, "57%/100%"},
      {Step::Update, 58.0f, 58.0f, "58%/100%"}}},
    {"HundredSetsTheBarEvenWhenFullLabelStays",
     {{Step::Set, 40.0f, 40.0f, "40%/100%"},
      {Step::MeterOnly, 100.0f, 100.0f, "40%/100%"},
      {Step::Update, 100.0f, 100.0f, "40%/100%"}}},
    {"HundredAfterNinetyNinePointNine",
     {{Step::Set, 99.95f, 99.95f, "99%/100%"},
      {Step::Update, 99.99f, 99.99f, "99%/100%"},
      {Step::Update, 100.0f, 100.0f, "100%/100%"}}},
    {"UpdateAboveHundredActsAsHundred",
     {{Step::Set, 0.0f, 0.0f, "0%/100%"}, {Step::Update, 150.0f, 100.0f, "100%/100%"}}},
    {"SetNinetyNinePointNineShowsNinetyNine", {{Step::Set, 99.9f, 99.9f, "99%/100%"}}},
    {"SetAboveHundredIsHundred", {{Step::Set, 150.0f, 100.0f, "100%/100%"}}},
    {"SetResetsToASmallerValue",
     {{Step::Set, 80.0f, 80.0f, "80%/100%"}, {Step::Set, 0.0f, 0.0f, "0%/100%"}}},
    {"SetBelowZeroShowsZero", {{Step::Set, -5.0f, 0.0f, "0%/100%"}}},
    {"SetBelowOneIsKept", {{Step::Set, 0.5f, 0.5f, "0%/100%"}}},
    {"UpdateBelowZeroChangesNothing",
     {{Step::Set, 3.0f, 3.0f, "3%/100%"}, {Step::Update, -20.0f, 3.0f, "3%/100%"}}},
    {"NotANumberChangesNothing",
     {{Step::Set, 25.5f, 25.5f, "25%/100%"},
      {Step::Update, kNaN, 25.5f, "25%/100%"},
      {Step::Set, kNaN, 0.0f, "0%/100%"}}},
};

class ProgressNodeTest : public game::test::GameSceneTest,
                         public ::testing::WithParamInterface<ProgressCase> {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The meter's picture comes from this sheet, so it has to be loaded before a node is made.
        loadSheet("main_gameimage.plist");
    }
};

// The state of a new node is checked before the loop, so the case without steps still tests
// something.
TEST_P(ProgressNodeTest, FollowsTheUpdateRules) {
    auto node = ProgressNode::create(meterColors[0], meterColors[1]);
    ASSERT_NE(node, nullptr);
    // Both children are looked up once and used through the whole sequence. They belong to the
    // node, which has to stay alive as long as these pointers are used.
    auto* meter = node->getChildByTag<MeterSprite>(ProgressNode::kMeterTag);
    auto* label = node->getChildByTag<pe::Label>(ProgressNode::kLabelTag);
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(node->getPercentage(), 0.0f);
    EXPECT_EQ(label->getString(), "0%/100%");
    int i = 0;
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Set:
                node->setPercentage(step.value);
                break;
            case Step::Update:
                node->updatePercentage(step.value);
                break;
            case Step::MeterOnly:
                meter->setPercentage(step.value);
                break;
        }
        // The node's percentage is the bar's own: after a MeterOnly step to 100 it reads 100
        // although the label still says 40%.
        EXPECT_FLOAT_EQ(node->getPercentage(), step.bar) << "step " << i;
        EXPECT_EQ(label->getString(), step.label) << "step " << i;
        ++i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, ProgressNodeTest, ::testing::ValuesIn(kProgressCases),
                         [](const ::testing::TestParamInfo<ProgressCase>& p) {
                             return std::string(p.param.name);
                         });

using ProgressNodeLayoutTest = ProgressNodeTest;

// The alias gives the plain tests a suite name of their own on the same fixture. No parameter is
// set here, so GetParam() must not be called.
TEST_F(ProgressNodeLayoutTest, LabelSitsOnTheMeterEndingShortOfItsRightEnd) {
    auto node = ProgressNode::create(meterColors[2], meterColors[3]);
    auto* meter = node->getChildByTag<MeterSprite>(ProgressNode::kMeterTag);
    auto* label = node->getChildByTag<pe::Label>(ProgressNode::kLabelTag);
    const Rect2D meterBox = meter->getBoundingBox();
    const Rect2D labelBox = label->getBoundingBox();
    // The meter's corner is the node's corner.
    EXPECT_FLOAT_EQ(meterBox.origin.x, 0.0f);
    EXPECT_FLOAT_EQ(meterBox.origin.y, 0.0f);
    // The text ends at 95% of the meter's width: on a meter 200 wide, at 190.
    EXPECT_FLOAT_EQ(labelBox.origin.x + labelBox.size.width, 0.95f * meterBox.size.width);
    EXPECT_FLOAT_EQ(labelBox.origin.y, meterBox.size.height);
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
    EXPECT_GT(labelBox.size.height, 0.0f);
    EXPECT_FLOAT_EQ(node->getContentSize().width, meterBox.size.width);
    // The label stands on the meter's top edge, so the node is as high as both together.
    EXPECT_FLOAT_EQ(node->getContentSize().height, meterBox.size.height + labelBox.size.height);
    // The first colour given to create() tints the meter itself, the second the bar that is drawn
    // on it.
    EXPECT_EQ(meter->getColor(), meterColors[2]);
    EXPECT_EQ(meter->getProgress()->getSprite()->getColor(), meterColors[3]);
}

TEST_F(ProgressNodeLayoutTest, UpdatesThatLeaveTheLabelAloneDoNotAllocate) {
    auto node = ProgressNode::create(meterColors[0], meterColors[1]);
    node->setPercentage(10.0f);
    // Read after the node is made and its label stands at 10%, so only the loop's allocations
    // count.
    const long before = heap_counter::allocations();
    for (int i = 0; i < 100; ++i) {
        // The values run from 10.1 to about 10.89, so the bar moves while the whole number stays
        // 10 and the text needs no rebuilding.
        node->updatePercentage(10.1f + 0.008f * static_cast<float>(i));  // stays below 11
    }
    EXPECT_EQ(heap_counter::allocations(), before);
    // Shows that the updates were really taken. If they had all been ignored, the count above
    // would have stayed the same too.
    EXPECT_GT(node->getPercentage(), 10.8f);
}

// --- the bar alone ---

struct MeterCase {
    const char* name;
    float set;
    // Serves twice: as the percentage read back and as the share of the width that is drawn.
    float shown;
};

void PrintTo(const MeterCase& c, std::ostream* os) {
    *os << c.name;
}

const MeterCase kMeterCases[] = {
    {"Zero", 0.0f, 0.0f},       {"Inside", 42.5f, 42.5f},         {"Hundred", 100.0f, 100.0f},
    {"BelowZero", -3.0f, 0.0f}, {"AboveHundred", 250.0f, 100.0f}, {"NotANumber", kNaN, 0.0f},
};

class MeterSpriteTest : public game::test::GameSceneTest,
                        public ::testing::WithParamInterface<MeterCase> {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("main_gameimage.plist");
    }
};

TEST_P(MeterSpriteTest, ClampsAndShowsThatPartFromTheLeft) {
    auto meter = MeterSprite::create("main_progress.png", meterColors[0], meterColors[1]);
    meter->setPercentage(GetParam().set);
    EXPECT_FLOAT_EQ(meter->getPercentage(), GetParam().shown);
    const Rect2D shown = meter->getProgress()->getShownRect();
    const Size2D size = meter->getContentSize();
    EXPECT_FLOAT_EQ(shown.origin.x, 0.0f);
    // At 42.5 the shown part is 0.425 of the content width. The small tolerance allows for float
    // rounding in that product.
    EXPECT_NEAR(shown.size.width, size.width * GetParam().shown / 100.0f, 1e-3);
    EXPECT_FLOAT_EQ(shown.size.height, size.height);
}

INSTANTIATE_TEST_SUITE_P(Percentages, MeterSpriteTest, ::testing::ValuesIn(kMeterCases),
                         [](const ::testing::TestParamInfo<MeterCase>& p) {
                             return std::string(p.param.name);
                         });

using MeterSpriteMadeTest = MeterSpriteTest;

// A bare meter starts at 100, while a new ProgressNode reads 0.
TEST_F(MeterSpriteMadeTest, NewMeterIsFullWithTheBarAtItsCentre) {
    auto meter = MeterSprite::create("main_progress.png", meterColors[0], meterColors[1]);
    pe::ProgressBar* bar = meter->getProgress();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(meter->getPercentage(), 100.0f);
    EXPECT_EQ(bar->getTag(), MeterSprite::kBarTag);
    // The tag's number is also the drawing order.
    EXPECT_EQ(bar->getLocalZOrder(), MeterSprite::kBarTag);
    EXPECT_FLOAT_EQ(bar->getPosition().x, meter->getContentSize().width / 2.0f);
    EXPECT_FLOAT_EQ(bar->getPosition().y, meter->getContentSize().height / 2.0f);
    EXPECT_EQ(bar->getMidpoint(), Point2D(0.0f, 0.0f));
    // With the midpoint at x = 0 and change along x only, the bar grows from the left edge and
    // keeps its full height.
    EXPECT_EQ(bar->getBarChangeRate(), Point2D(1.0f, 0.0f));
}

TEST_F(MeterSpriteMadeTest, MissingFrameLogsItAndTheNodeStillWorks) {
    // The capture has to exist before create(), because the missing frame is logged there.
    LogCapture log;
    auto bare = MeterSprite::create("main_progress_missing.png", meterColors[0], meterColors[1]);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(log.count("main_progress_missing.png"), 1);
    bare->setPercentage(30.0f);
    EXPECT_FLOAT_EQ(bare->getPercentage(), 30.0f);
}

}  // namespace
