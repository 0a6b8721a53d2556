// The ending prompt on its own: its place (shifted at random together with the rectangle
// advertisement), its question by type and language, and what Yes and No report.
#include "Classes/Scenes/SplashLayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Scenes/SplashDelegate.h"
#include "Engine/Base/FileUtils.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TextureCache.h"
#include "tests/Classes/Scenes/Ending/EndingSceneTest.h"

namespace game::test {
namespace {

// Keeps the reports in the order they arrive, so a test can check the order of closing and
// answering as well as which reports came.
class RecordingSplashDelegate : public SplashDelegate {
  public:
    void twitterTouched() override { events.push_back("twitter"); }
    void reviewTouched() override { events.push_back("review"); }
    void rankingTouched() override { events.push_back("ranking"); }
    void splashCloseTouched() override { events.push_back("close"); }
    std::vector<std::string> events;
};

// One row of the parameter table: type, language and random number go in; shift, question picture
// and the report for Yes are expected out.
struct PromptCase {
    const char* name;
    int type;
    bool japanese;
    // Returned for every draw the test's random source is asked for, so the row fixes the shift.
    std::uint32_t random;
    // The four rows fit (random % 10) * 5: 0 gives 0, 13 gives 3 * 5 = 15, 27 gives 7 * 5 = 35 and
    // 9 gives 45.
    int shiftY;
    const char* question;
    const char* yesEvent;
};

// Failure messages name the case, not its bytes.
void PrintTo(const PromptCase& c, std::ostream* os) {
    *os << c.name;
}

// The prompt is handed a bare pointer to delegate_, so the delegate is a member of the fixture and
// stays alive for the whole test body.
class SplashLayerTest : public EndingSceneTest, public testing::WithParamInterface<PromptCase> {
  protected:
    // Hands the prompt to the scene under tag 7, by which the tests later look whether it is still
    // there. The returned pointer does not own it and is good until the prompt is taken off the
    // scene.
    SplashLayer* open(int type) {
        auto layer = SplashLayer::createWithDelegate(&delegate_, type);
        EXPECT_NE(layer, nullptr);
        return scene()->addChild(std::move(layer), 7, 7);
    }
    RecordingSplashDelegate delegate_;
};

TEST_P(SplashLayerTest, IsPlacedByItsShiftAndReportsYes) {
    const PromptCase& c = GetParam();
    setJapanese(c.japanese);
    // Language and random source have to be set before open(), because the shift, its log line and
    // the native calls are checked right after it returns.
    CommonFunction::setRandomSource([&c] { return c.random; });
    SplashLayer* prompt = open(c.type);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getShiftY(), c.shiftY);
    EXPECT_EQ(log_.count("void SplashLayer::shiftPositionY() shiftY : " + std::to_string(c.shiftY)),
              1);
    // The whole list is compared, so the order counts and a further native call would fail too.
    // The advertisement gets the same shift as the prompt.
    EXPECT_EQ(native_.calls,
              (std::vector<std::string>{"shiftSplashRectAd(" + std::to_string(c.shiftY) + ")",
                                        "showIconAd(5)"}));

    EXPECT_EQ(prompt->getChildByTag(SplashLayer::kDimTag)->getOpacity(), 128);
    pe::Node* frame = prompt->getChildByTag(SplashLayer::kFrameTag);
    ASSERT_TRUE(showsFrame(frame, "splash_frame.png"));
    const Rect2D box = frame->getBoundingBox();
    EXPECT_FLOAT_EQ(box.origin.x + box.size.width / 2, 160);
    // The shift moves the frame's bottom edge up from 60: the lowest row puts it at 60, the
    // highest at 60 + 45 = 105.
    EXPECT_FLOAT_EQ(box.origin.y, c.shiftY + 60.0f);
    pe::Node* question = prompt->getChildByTag(SplashLayer::kQuestionTag);
    ASSERT_TRUE(showsFrame(question, c.question));
    // Measured from the frame's top edge, so the question has to move with the shift as well.
    EXPECT_EQ(question->getPosition(), Point2D(160, box.getMaxY() - 27.5f));
    auto* menu = prompt->getChildByTag<pe::Menu>(SplashLayer::kMenuTag);
    ASSERT_NE(menu, nullptr);
    auto* yes = menu->getChildByTag<pe::MenuItemSprite>(SplashLayer::kYesTag);
    auto* no = menu->getChildByTag<pe::MenuItemSprite>(SplashLayer::kNoTag);
    ASSERT_TRUE(showsFrame(yes->getNormalImage(), "splash_btn_yes.png"));
    ASSERT_TRUE(showsFrame(no->getNormalImage(), "splash_btn_no.png"));
    // The pressed look is a grey tint, 166 of 255 or about 65 % brightness.
    EXPECT_EQ(yes->getSelectedImage()->getColor(), Rgb8(166, 166, 166));
    // The buttons' centre line is 292.5 above the frame's bottom edge. At shift 0 that is 60 +
    // 292.5 = 352.5, the height at which the tests further down tap.
    const float buttonsY = box.origin.y + 10 + 250 + 32.5f;
    const Rect2D yesBox = yes->getBoundingBox();
    EXPECT_FLOAT_EQ(menu->getPositionY(), buttonsY);
    EXPECT_FLOAT_EQ(no->getBoundingBox().getMinX() - yesBox.getMaxX(), 20.0f);

    // An item's position is relative to its menu, so it is converted before the tap. The tap takes
    // the prompt off the scene, so prompt, menu and yes must not be used after this line.
    tap(menu->convertToWorldSpace(yes->getPosition()));
    // The closing is reported before the answer.
    EXPECT_EQ(delegate_.events, (std::vector<std::string>{"close", c.yesEvent}));
    EXPECT_EQ(scene()->getChildByTag(7), nullptr);
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
}

// The rows cover the three prompt types, both languages and both ends of the shift, 0 and 45.
const PromptCase kPromptCases[] = {
    {"ShareEnglishLowest", SplashLayer::kTypeShare, false, 0, 0, "splash_str_tweet_en.png",
     "twitter"},
    {"ShareJapanese", SplashLayer::kTypeShare, true, 13, 15, "splash_str_tweet_ja.png", "twitter"},
    {"ReviewEnglish", SplashLayer::kTypeReview, false, 27, 35, "splash_str_review_en.png",
     "review"},
    {"RankingJapaneseHighest", SplashLayer::kTypeRanking, true, 9, 45, "splash_str_ranking_ja.png",
     "ranking"},
};

INSTANTIATE_TEST_SUITE_P(Prompts, SplashLayerTest, testing::ValuesIn(kPromptCases),
                         [](const testing::TestParamInfo<PromptCase>& p) {
                             // The name becomes part of the test's name, so it has to be unique in
                             // the table and made of letters, digits or underscores.
                             return std::string(p.param.name);
                         });

TEST_F(EndingSceneTest, NoOnThePromptOnlyClosesIt) {
    RecordingSplashDelegate delegate;
    auto layer = SplashLayer::createWithDelegate(&delegate, SplashLayer::kTypeReview);
    // Menu and button are looked up before the layer is moved into the scene. Moving passes on the
    // ownership and leaves the nodes where they are, so both pointers stay good until the tap
    // closes the prompt.
    auto* menu = layer->getChildByTag<pe::Menu>(SplashLayer::kMenuTag);
    pe::Node* no = menu->getChildByTag(SplashLayer::kNoTag);
    scene()->addChild(std::move(layer), 7, 7);
    tap(menu->convertToWorldSpace(no->getPosition()));
    // The list is compared whole, so an answer reported next to the closing would fail.
    EXPECT_EQ(delegate.events, std::vector<std::string>{"close"});
    EXPECT_EQ(scene()->getChildByTag(7), nullptr);
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
}

TEST_F(EndingSceneTest, ThePromptSwallowsTouchesOutsideItsButtons) {
    int below = 0;
    auto menu = pe::Menu::create();
    auto item =
        pe::MenuItemSprite::create(pe::Sprite::createWithSpriteFrameName("main_icon_home.png"),
                                   nullptr, nullptr, [&below](pe::MenuItem*) { ++below; });
    // At y 30 the button lies under the frame, whose bottom edge is at 60 or higher in the cases
    // above. The tap therefore meets neither the frame nor its buttons.
    item->setPosition(160, 30);
    menu->addItem(std::move(item));
    scene()->addChild(std::move(menu), 1, 1);
    RecordingSplashDelegate delegate;
    // Added at order 7 over the menu's 1, so the prompt gets the touch before the button under it.
    scene()->addChild(SplashLayer::createWithDelegate(&delegate, SplashLayer::kTypeShare), 7, 7);
    tap({160, 30});
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(delegate.events.empty());
    // A tap beside the buttons does not close the prompt either.
    EXPECT_NE(scene()->getChildByTag(7), nullptr);
}

TEST_F(EndingSceneTest, TheReviewAndRankingPromptsReachThePlatform) {
    CommonFunction::setRandomSource([] { return 0u; });  // status 2: r divisible by 3; no shift
    enterEnding(0, 7, 12, false, 2);
    run(0.3f);
    ASSERT_NE(ending()->getChildByTag(EndingScene::kSplashTag), nullptr);
    // Drops the calls made while the screen came up, so the list below holds just what the tap
    // caused.
    native_.calls.clear();
    // The Yes button at shift 0: 10 is half the gap of 20 between the buttons, which gives x = 95,
    // and y is 60 + 292.5. With another shift the tap would be off by that shift, hence the fixed
    // random source.
    tap({160 - 10 - 55, 352.5f});
    EXPECT_EQ(native_.calls, (std::vector<std::string>{"showIconAd(2)", "leaderBoardAndroid(7)"}));

    // The same screen with a last argument of 3 brings the review prompt instead of the ranking
    // one. The random source still returns 0, so the same point is tapped.
    enterEnding(0, 7, 50, false, 3);
    run(0.3f);
    ASSERT_NE(ending()->getChildByTag(EndingScene::kSplashTag), nullptr);
    native_.calls.clear();
    tap({160 - 10 - 55, 352.5f});
    EXPECT_EQ(native_.calls, (std::vector<std::string>{"showIconAd(2)", "launchReview()"}));
    EXPECT_EQ(log_.count("virtual void EndingScene::reviewTouched()"), 1);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The prompt loads its sheet while it shows and gives it back (frames and atlas) when it goes.
TEST_F(EndingSceneTest, APromptHoldsItsSheetWhileItShows) {
    pe::SpriteFrameCache& sheets = pe::SpriteFrameCache::getInstance();
    // This share has to go first, or the sheet would still be loaded after the prompt has given up
    // its own.
    sheets.removeSpriteFramesFromFile("splash_gameimage.plist");  // the fixture's share
    ASSERT_FALSE(sheets.isSheetLoaded("splash_gameimage.plist"));
    RecordingSplashDelegate delegate;
    scene()->addChild(SplashLayer::createWithDelegate(&delegate, SplashLayer::kTypeReview), 7, 7);
    EXPECT_TRUE(sheets.isSheetLoaded("splash_gameimage.plist"));
    // A missing frame is logged, so a count of 0 shows that the sheet was there before the prompt
    // made its pictures.
    EXPECT_EQ(log_.count("no loaded sprite sheet has the frame"), 0);
    scene()->removeChildByTag(7);
    EXPECT_FALSE(sheets.isSheetLoaded("splash_gameimage.plist"));
    EXPECT_EQ(pe::TextureCache::getInstance().getTextureForKey("splash_gameimage.png"), nullptr);
}

TEST_F(EndingSceneTest, APromptWithoutItsSheetNamesTheMissingPicturesAndGoesOn) {
    pe::SpriteFrameCache::getInstance().removeSpriteFramesFromFile("splash_gameimage.plist");
    ASSERT_FALSE(pe::SpriteFrameCache::getInstance().hasSpriteFrame("splash_frame.png"));
    // The prompt's own load finds no sheet: the search paths lead nowhere while it is made.
    FileUtils& files = FileUtils::getInstance();
    // Kept so that the paths can be put back as soon as the prompt is made; later loads then work
    // as usual.
    const std::vector<std::string> paths = files.getSearchPaths();
    files.setSearchPaths({"no-such-folder"});
    RecordingSplashDelegate delegate;
    scene()->addChild(SplashLayer::createWithDelegate(&delegate, SplashLayer::kTypeRanking), 7, 7);
    files.setSearchPaths(paths);
    EXPECT_EQ(log_.count("cannot read sprite sheet splash_gameimage.plist"), 1);
    EXPECT_EQ(log_.count("splash_frame.png"), 1);
    EXPECT_EQ(log_.count("splash_btn_yes.png"), 1);
    // Where Yes lies when the prompt has its pictures and shift 0.
    tap({95, 352.5f});
    run(0.1f);
    EXPECT_NE(scene()->getChildByTag(7), nullptr);  // no button to press: the prompt stays
    EXPECT_TRUE(delegate.events.empty());
}

}  // namespace
}  // namespace game::test
