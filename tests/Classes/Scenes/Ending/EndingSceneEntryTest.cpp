// The ending screen as it is built and entered: its children by run, the music, the icon
// advertisement, the continue offer's conditions, the all-clear message and the prompt.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Game/Layers/Overlays/ClearLayer.h"
#include "Classes/Game/Layers/Overlays/MessageLayer.h"
#include "Classes/Scenes/ExtremeEndingScene.h"
#include "Classes/Scenes/RewardLayer.h"
#include "Classes/Scenes/SplashLayer.h"
#include "Engine/Scene/LayerColor.h"
#include "tests/Classes/Scenes/Ending/EndingSceneTest.h"

namespace game::test {
namespace {

// The run and language that decide which buttons appear and which of their pictures are used.
struct LayoutCase {
    const char* name;
    bool cleared;
    bool japanese;
};

// Failure messages name the case, not its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class EndingLayoutTest : public EndingSceneTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(EndingLayoutTest, BuildsTheChildrenAndButtonsOfTheRun) {
    const LayoutCase& c = GetParam();
    setJapanese(c.japanese);
    // Neither a continue offer nor a completed set of stages is prepared, which is why the reward
    // and message children must be missing below.
    enterEnding(0, 2, c.cleared ? 100 : 40, c.cleared, 0);
    EndingScene* e = ending();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->getTag(), 3);

    auto* back = e->getChildByTag<pe::LayerColor>(EndingScene::kBackTag);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getColor(), Rgb8(108, 192, 216));
    EXPECT_EQ(e->getChildByTag<ClearLayer>(EndingScene::kClearTag) != nullptr, c.cleared);
    pe::Node* frame = e->getChildByTag(EndingScene::kFrameTag);
    ASSERT_TRUE(showsFrame(frame, "ending_frame.png"));
    // The height of the frame picture enters the expected value: a frame 200 high has its position
    // at y 155, half its height plus 55.
    EXPECT_EQ(frame->getPosition(), Point2D(160, frame->getContentSize().height / 2 + 55));
    EXPECT_EQ(e->getChildByTag(EndingScene::kRewardTag), nullptr);
    EXPECT_EQ(e->getChildByTag(EndingScene::kMessageTag), nullptr);

    auto* menu = e->getChildByTag<pe::Menu>(EndingScene::kMenuTag);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), Point2D(0, 0));
    const std::string lang = c.japanese ? "jp" : "en";
    // An expected button, placed by the middle of its lower edge, so that buttons of different
    // heights can share a baseline.
    struct Button {
        int tag;
        std::string frame;
        Point2D bottomMiddle;
    };
    std::vector<Button> buttons;
    if (c.cleared) {
        buttons = {{EndingScene::kShareItemTag, "ending_btn_twitter.png", {130, 135}},
                   {EndingScene::kRankingItemTag, "ending_btn_ranking.png", {190, 135}},
                   {EndingScene::kTitleItemTag, "ending_btn_title_" + lang + ".png", {160, 97}}};
    } else {
        buttons = {{EndingScene::kRetryItemTag, "ending_btn_retry_" + lang + ".png", {160, 132}},
                   {EndingScene::kTitleItemTag, "ending_btn_title_" + lang + ".png", {160, 97}}};
    }
    // The exact count shows that no button of the opposite run is present: a cleared run has no
    // retry, and a failed one has neither share nor ranking.
    EXPECT_EQ(menu->getChildrenCount(), buttons.size());
    for (const Button& b : buttons) {
        auto* item = menu->getChildByTag<pe::MenuItemSprite>(b.tag);
        ASSERT_NE(item, nullptr) << b.frame;
        EXPECT_TRUE(showsFrame(item->getNormalImage(), b.frame));
        EXPECT_TRUE(showsFrame(item->getSelectedImage(), b.frame));
        // Both states use the same picture, so the darker tint is what marks a pressed button.
        EXPECT_EQ(item->getSelectedImage()->getColor(), Rgb8(166, 166, 166));
        const Rect2D box = item->getBoundingBox();
        // Goes through the bounding box, whose origin is the lower left corner, so the check does
        // not depend on the item's anchor point.
        EXPECT_FLOAT_EQ(box.origin.x + box.size.width / 2, b.bottomMiddle.x) << b.frame;
        EXPECT_FLOAT_EQ(box.origin.y, b.bottomMiddle.y) << b.frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, EndingLayoutTest,
                         testing::Values(LayoutCase{"ClearedEnglish", true, false},
                                         LayoutCase{"ClearedJapanese", true, true},
                                         LayoutCase{"FailedEnglish", false, false},
                                         LayoutCase{"FailedJapanese", false, true}),
                         [](const testing::TestParamInfo<LayoutCase>& p) {
                             return std::string(p.param.name);
                         });

// One way of entering the screen, with the music, icon advertisement and prompt that must follow.
// The fields from status to rewardReady are the inputs the prompt decision is tested against,
// together with cleared.
struct EntryCase {
    const char* name;
    bool cleared;
    int status;
    int percentage;
    bool canAdRect;
    bool rewardReady;
    const char* music;  // "" when none starts
    int iconAd;
    int splashType;  // -1: no prompt
};

// Failure messages name the case, not its bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class EndingEntryTest : public EndingSceneTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(EndingEntryTest, StartsMusicIconAdAndMaybeThePrompt) {
    const EntryCase& c = GetParam();
    native_.canAdRect = c.canAdRect;
    if (c.rewardReady) {
        makeRewardReady();
    }
    // A fixed draw makes the choice of prompt repeatable, and the same 6 gives the advertisement
    // shift of 30 checked below. It is set before the entry so that no draw can come from the real
    // source.
    CommonFunction::setRandomSource([] { return 6u; });  // divisible by 3 and even
    enterEnding(0, 3, c.percentage, c.cleared, c.status);
    ASSERT_NE(ending(), nullptr);
    EXPECT_EQ(ending()->getIsRewardShown(), c.rewardReady);
    EXPECT_EQ(ending()->getChildByTag<RewardLayer>(EndingScene::kRewardTag) != nullptr,
              c.rewardReady);

    if (std::string(c.music).empty()) {
        EXPECT_EQ(audio().musicState, pe::SilentAudio::MusicState::Stopped);
    } else {
        EXPECT_EQ(audio().music, c.music);
        EXPECT_EQ(audio().musicState, pe::SilentAudio::MusicState::Playing);
    }
    // The first count takes any argument, the second the expected one. Both being 1 means that a
    // single call was made on entry and that it carried the right value.
    EXPECT_EQ(calls("showIconAd("), 1);
    EXPECT_EQ(calls("showIconAd(" + std::to_string(c.iconAd) + ")"), 1);

    run(0.2f);  // the prompt waits 0.25 s after the entry
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kSplashTag), nullptr);
    run(0.1f);
    auto* splash = ending()->getChildByTag<SplashLayer>(EndingScene::kSplashTag);
    // A missing prompt must also leave the rectangle advertisement untouched, so the native calls
    // are checked as well as the child node.
    if (c.splashType < 0) {
        EXPECT_EQ(splash, nullptr);
        EXPECT_EQ(calls("shiftSplashRectAd("), 0);
    } else {
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->getSplashType(), c.splashType);
        EXPECT_EQ(calls("shiftSplashRectAd(30)"), 1);  // (6 mod 10) x 5
        EXPECT_EQ(calls("showIconAd(5)"), 1);
        EXPECT_EQ(log_.count("needSplash: 1, type: " + std::to_string(c.splashType)), 1);
    }
    // The decision is taken (and logged) only for a failed run with the rectangle ad possible
    // and no continue offer.
    const bool decided = !c.cleared && !c.rewardReady && c.canAdRect;
    // A decision is not the same as a prompt: the failed run at zero percent logs one decision
    // although no prompt opens, while the run without a rectangle advertisement logs none.
    EXPECT_EQ(log_.count("needSplash: "), decided ? 1 : 0);
}

// With the draw fixed at 6, the failed rows differ in status and percentage: status 3 at 20
// percent gives type 1, status 0 at 30 percent type 0, and status 2 at 10 percent type 2. Icon
// advertisement 2 goes with the ending music; a cleared run and an open offer both expect 0.
const EntryCase kEntryCases[] = {
    {"ClearedPlaysClearMusicAndHidesIconAd", true, 1, 100, true, false, "BGM_Clear.wav", 0, -1},
    {"FailedReviewDueAlwaysPrompts", false, 3, 20, true, false, "BGM_Ending.wav", 2, 1},
    {"FailedReviewDueWithoutRectangleAd", false, 3, 20, false, false, "BGM_Ending.wav", 2, -1},
    {"FailedAtZeroPercentNeverPrompts", false, 0, 0, true, false, "BGM_Ending.wav", 2, -1},
    {"FailedOrdinaryPromptsToShare", false, 0, 30, true, false, "BGM_Ending.wav", 2, 0},
    {"FailedFewTrialsLowPercentRanking", false, 2, 10, true, false, "BGM_Ending.wav", 2, 2},
    {"ContinueOfferSilentNoIconAdNoPrompt", false, 3, 30, true, true, "", 0, -1},
};

INSTANTIATE_TEST_SUITE_P(Entries, EndingEntryTest, testing::ValuesIn(kEntryCases),
                         [](const testing::TestParamInfo<EntryCase>& p) {
                             return std::string(p.param.name);
                         });

// The inputs of the continue offer, followed by two separate results: whether it is offered now,
// and whether the trial threshold is stored as passed. The second can be true while the first is
// false.
struct RewardCase {
    const char* name;
    bool initialReward;
    int trials;
    int area;
    bool bestRecord;
    bool hasCleared;
    bool videoAvailable;
    bool cleared;
    bool offered;
    bool initialRewardSaved;  // "InitialReward" in the settings file after the screen is built
};

// Failure messages name the case, not its bytes.
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class ContinueOfferTest : public EndingSceneTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(ContinueOfferTest, IsOfferedOnlyWhenEveryConditionHolds) {
    const RewardCase& c = GetParam();
    // The flag is written only when a row needs it, so the other rows start with no stored value
    // and exercise the first crossing of the threshold.
    if (c.initialReward) {
        PrivateUserDefault::setInitialReward(true);
    }
    RewardManager* reward = RewardManager::getInstance();
    // Receives the same 5 and 0 as the entry further down. All reward data has to be in place
    // before enterEnding, since the offer is already decided when that call returns.
    reward->initData(5, 0);
    reward->setTrials(c.trials);
    reward->setArea(c.area);
    reward->setIsBestRecord(c.bestRecord);
    reward->setHasCleared(c.hasCleared);
    video_.available = c.videoAvailable;
    enterEnding(0, 5, c.cleared ? 100 : 60, c.cleared, 0);
    ASSERT_NE(ending(), nullptr);
    EXPECT_EQ(ending()->getIsRewardShown(), c.offered);
    EXPECT_EQ(ending()->getChildByTag<RewardLayer>(EndingScene::kRewardTag) != nullptr, c.offered);
    // Reads the saved settings and not the manager, so it covers what would outlast this run.
    EXPECT_EQ(savedBool("InitialReward"), c.initialRewardSaved);
}

// The threshold lies between five and six trials: five store nothing, six store the flag. Once it
// is stored, a single trial is enough. A cleared stage, no new best record, area 0 or no video
// each block the offer on their own, yet the flag is stored or kept. A cleared run skips the whole
// check, so even nine trials leave the flag unset.
const RewardCase kRewardCases[] = {
    {"FiveTrialsBeforeTheThreshold", false, 5, 1, true, false, true, false, false, false},
    {"SixTrialsPassTheThreshold", false, 6, 1, true, false, true, false, true, true},
    {"SixTrialsOnAClearedStageStillStoreTheThreshold", false, 6, 1, true, true, true, false, false,
     true},
    {"AfterTheThresholdOneTrialIsEnough", true, 1, 1, true, false, true, false, true, true},
    {"StartedAtTheBeginningNeverQualifies", true, 3, 0, true, false, true, false, false, true},
    {"NoNewBestRecord", true, 3, 2, false, false, true, false, false, true},
    {"NoVideoAvailable", true, 3, 2, true, false, false, false, false, true},
    {"NoVideoStillStoresTheThreshold", false, 7, 2, true, false, false, false, false, true},
    {"AClearedRunNeverAsks", false, 9, 2, true, false, true, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Conditions, ContinueOfferTest, testing::ValuesIn(kRewardCases),
                         [](const testing::TestParamInfo<RewardCase>& p) {
                             return std::string(p.param.name);
                         });

// Stages 1..7 cleared in mode 0; clearing stage 8 now completes the set.
void clearAllButTheLast() {
    for (int stage = 1; stage <= 7; ++stage) {
        PrivateUserDefault::setFinishCount(stage, 1);
    }
    // Runs after the seven counts are written, so that they are there to be loaded for mode 0. The
    // eighth clear is then booked through the manager, and its true result is needed by the tests
    // that follow.
    ResultManager::getInstance()->loadData(0);
    ASSERT_TRUE(ResultManager::getInstance()->updateStageFinishCount(8));
}

TEST_F(EndingSceneTest, TheClearOfTheEighthStageShowsTheAllClearMessageAgainOnARetriedClear) {
    clearAllButTheLast();
    // The clear is booked once, before the loop, and the screen is entered twice. Showing the
    // message on the first visit must therefore not use it up for the second.
    for (int visit = 0; visit < 2; ++visit) {
        enterEnding(0, 8, 100, true, 1);
        ASSERT_NE(ending(), nullptr);
        EXPECT_TRUE(ending()->getIsAllClearedNow());
        auto* message = ending()->getChildByTag<MessageLayer>(EndingScene::kMessageTag);
        ASSERT_NE(message, nullptr);
        pe::Node* picture = message->getChildByTag(MessageLayer::kMessageTag);
        ASSERT_NE(picture, nullptr);
        // Long enough for the picture's opening animation to end at its normal size. Checking this
        // on both visits shows that the message is played again and not merely present.
        run(0.85f);
        EXPECT_NEAR(picture->getScale(), 1.0f, 1e-4) << "visit " << visit;
    }
    EXPECT_TRUE(savedBool("AllFinishDone_0"));
}

TEST_F(EndingSceneTest, TheExtremeModeNeverShowsTheAllClearMessage) {
    // Completes the set in mode 0 first, so the message is missing here because of the mode and
    // not because stages are open. The clear layer checked at the end shows that the screen was
    // still built as a cleared one.
    clearAllButTheLast();
    enter(ExtremeEndingScene::createScene(1, 8, 100, true, 1));
    ASSERT_NE(ending(), nullptr);
    EXPECT_FALSE(ending()->getIsAllClearedNow());
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kMessageTag), nullptr);
    EXPECT_NE(ending()->getChildByTag(EndingScene::kClearTag), nullptr);
}

TEST_F(EndingSceneTest, AnOrdinaryClearShowsNoAllClearMessage) {
    // Stage 2 is cleared with no other stage booked, so the set is far from complete.
    enterEnding(0, 2, 100, true, 0);
    ASSERT_NE(ending(), nullptr);
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kMessageTag), nullptr);
}

TEST_F(EndingSceneTest, TheScreenHoldsTheEndingSheetWhileItExists) {
    // The screen is created but never entered, which ties the sheet to the object's lifetime and
    // not to its time on display. The reset drops the owning pointer, and the sheet has to go with
    // it.
    auto screen = EndingScene::create(0, 1, 10, false, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(pe::SpriteFrameCache::getInstance().isSheetLoaded(EndingScene::kSheet));
    screen.reset();
    EXPECT_FALSE(pe::SpriteFrameCache::getInstance().isSheetLoaded(EndingScene::kSheet));
}

TEST_F(EndingSceneTest, LeavingTheScreenHidesTheIconAd) {
    enterEnding(0, 1, 10, false, 0);
    // Drops the calls made during entry, so the count below covers only what happens when the
    // empty scene takes over.
    native_.calls.clear();
    enter(pe::Scene::create());
    EXPECT_EQ(calls("showIconAd(0)"), 1);
}

}  // namespace
}  // namespace game::test
