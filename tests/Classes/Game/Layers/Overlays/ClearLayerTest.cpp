/*
 * Checks how the stage-clear screen is laid out for an ordinary stage and for a finished game. The
 * finished flag does not go to the layer's create call: SetUp writes it to the user defaults and
 * makes ResultManager reload, and the layer is created after that. The tests then look children up
 * by tag and compare their frames and bounding boxes. TearDown resets the same stored flag and
 * reloads the manager, because that state is shared between tests.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Layers/Objects/GroundNode.h"
#include "Classes/Game/Layers/Overlays/ClearLayer.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "tests/support/GameSceneTest.h"

namespace {

// StageThree and AllCleared use the same stage number, so the different title can come only from
// the finished flag.
struct ClearCase {
    const char* name;
    int stage;
    bool allCleared;
    const char* title;
};

void PrintTo(const ClearCase& c, std::ostream* os) {
    *os << c.name;
}

const ClearCase kClearCases[] = {
    {"StageThree", 3, false, "ending_stageclear.png"},
    {"StageEight", 8, false, "ending_stageclear.png"},
    {"AllCleared", 3, true, "ending_allstageclear.png"},
};

class ClearLayerTest : public game::test::GameSceneTest,
                       public ::testing::WithParamInterface<ClearCase> {
  protected:
    // The order matters: the base fixture comes first, then the sheets the frames are looked up
    // in, then the flag, and last the reload that lets the manager pick the flag up.
    void SetUp() override {
        GameSceneTest::SetUp();
        loadSheet("main_gameimage.plist");
        loadSheet("ending_gameimage.plist");
        PrivateUserDefault::setAllFinishDone(kGameModeNormal, GetParam().allCleared);
        ResultManager::getInstance()->loadData(kGameModeNormal);
    }
    void TearDown() override {
        // The manager outlives the test's settings folder: leave it as a fresh start.
        PrivateUserDefault::setAllFinishDone(kGameModeNormal, false);
        ResultManager::getInstance()->loadData(kGameModeNormal);
        GameSceneTest::TearDown();
    }

    // Compares frame pointers, so the sprite must hold the very object the cache returns for that
    // name. The null check comes first because a missing frame on both sides would otherwise count
    // as a match.
    static bool shows(const pe::Node* node, const char* frame) {
        const auto* sprite = dynamic_cast<const pe::Sprite*>(node);
        return sprite != nullptr && sprite->getSpriteFrame() != nullptr &&
               sprite->getSpriteFrame() ==
                   pe::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    }
};

TEST_P(ClearLayerTest, TitleAndStageNumberMeetAtTheCentreLine) {
    auto layer = ClearLayer::create(GetParam().stage);
    ASSERT_NE(layer, nullptr);
    const Size2D win = layer->getContentSize();
    ASSERT_EQ(win, Size2D(320.0f, 480.0f));

    const pe::Node* title = layer->getChildByTag(ClearLayer::kTitleTag);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(shows(title, GetParam().title));
    // The title sits 80 below the top of the 480-high layer.
    EXPECT_EQ(title->getPosition(), Point2D(160.0f, 400.0f));

    const pe::Node* picture = layer->getChildByTag(ClearLayer::kNumberPictureTag);
    const auto* number = layer->getChildByTag<pe::Label>(ClearLayer::kNumberTag);
    // A finished game has no single stage to announce, so both the number picture and the label
    // must be absent, and the checks on their boxes are skipped.
    if (GetParam().allCleared) {
        EXPECT_EQ(picture, nullptr);
        EXPECT_EQ(number, nullptr);
        return;
    }
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(shows(picture, "ending_number.png"));
    EXPECT_EQ(number->getString(), std::to_string(GetParam().stage));
    const Rect2D pictureBox = picture->getBoundingBox();
    const Rect2D numberBox = number->getBoundingBox();
    // The picture's right edge and the label's left edge both lie on x = 160, so the pair meets at
    // the centre line however wide the digits are.
    EXPECT_FLOAT_EQ(pictureBox.origin.x + pictureBox.size.width, win.width / 2.0f);
    EXPECT_FLOAT_EQ(numberBox.origin.x, win.width / 2.0f);
    EXPECT_GT(numberBox.size.width, 0.0f);
    // Both are centred vertically at 480 - 160 = 320, compared through their boxes so that anchors
    // do not matter.
    EXPECT_FLOAT_EQ(pictureBox.origin.y + pictureBox.size.height / 2.0f, win.height - 160.0f);
    EXPECT_FLOAT_EQ(numberBox.origin.y + numberBox.size.height / 2.0f, win.height - 160.0f);
}

TEST_P(ClearLayerTest, FiguresStandOnTheGround) {
    auto layer = ClearLayer::create(GetParam().stage);
    const auto* ground = layer->getChildByTag<GroundNode>(ClearLayer::kGroundTag);
    ASSERT_NE(ground, nullptr);
    const Rect2D groundBox = ground->getBoundingBox();
    EXPECT_EQ(groundBox.origin, Point2D(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(groundBox.size.height, 260.0f);
    // The tag finds the figure and is also its expected z-order, so changing a tag changes what is
    // drawn in front.
    const struct {
        int tag;
        const char* frame;
        float centreX;
    } figures[] = {
        {ClearLayer::kFlagTag, "main_goal_flag.png", 78.0f},
        {ClearLayer::kPrincessTag, "main_goal_princess.png", 164.0f},
        {ClearLayer::kRunnerTag, "main_char_goal_1.png", 135.0f},
    };
    for (const auto& f : figures) {
        const pe::Node* figure = layer->getChildByTag(f.tag);
        ASSERT_NE(figure, nullptr) << f.frame;
        EXPECT_TRUE(shows(figure, f.frame)) << f.frame;
        const Rect2D box = figure->getBoundingBox();
        // Feet 4 into the ground's top edge, centred on their x.
        EXPECT_FLOAT_EQ(box.origin.y, groundBox.size.height - 4.0f) << f.frame;
        EXPECT_FLOAT_EQ(box.origin.x + box.size.width / 2.0f, f.centreX) << f.frame;
        EXPECT_EQ(figure->getLocalZOrder(), f.tag) << f.frame;
    }
    const pe::Node* mountain = layer->getChildByTag(ClearLayer::kMountainTag);
    ASSERT_NE(mountain, nullptr);
    EXPECT_TRUE(shows(mountain, "main_bg_mountain.png"));
    EXPECT_EQ(mountain->getColor(), mountainColors[0]);
    // The mountain's base is 20 below the ground's top edge at 260, so the two overlap and leave
    // no gap.
    EXPECT_EQ(mountain->getBoundingBox().origin.y, 240.0f);
}

INSTANTIATE_TEST_SUITE_P(Stages, ClearLayerTest, ::testing::ValuesIn(kClearCases),
                         [](const ::testing::TestParamInfo<ClearCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
