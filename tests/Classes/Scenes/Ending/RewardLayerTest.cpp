// The continue offer: its layout, and the video request from Restart to the continue, with the
// failures that must leave the offer up and the reports that must never reach a gone layer.
#include "Classes/Scenes/RewardLayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Classes/Game/Layers/GameScene.h"
#include "Classes/Scenes/RewardDelegate.h"
#include "Classes/VideoAd/VideoAdUtil_Test.h"
#include "tests/Classes/Scenes/Ending/EndingSceneTest.h"

namespace game::test {
namespace {

// Counts instead of flags, so that a continue or a close reported twice is noticed.
class CountingRewardDelegate : public RewardDelegate {
  public:
    void onRewardLayerClosed() override { ++closed; }
    void restartGameFromMiddle() override { ++restarts; }
    int closed = 0;
    int restarts = 0;
};

class RewardLayerTest : public EndingSceneTest {
  protected:
    // The delegate is set before the layer joins the scene. Adding it plays the offer's sound, so
    // the recorded effects are cleared last and the tests count only what their own taps cause.
    void SetUp() override {
        EndingSceneTest::SetUp();
        video_.available = true;
        auto layer = RewardLayer::create();
        ASSERT_NE(layer, nullptr);
        layer->setDelegate(&delegate_);
        offer_ = scene()->addChild(std::move(layer), 5, 5);
        audio().effects.clear();
    }
    // Asks the scene by tag, because offer_ keeps its old value after the layer has been removed.
    bool offerShown() const { return scene()->getChildByTag(5) != nullptr; }

    CountingRewardDelegate delegate_;
    // Not owned: the scene holds the layer, so this must not be followed once Cancel or
    // removeChild has taken it out.
    RewardLayer* offer_ = nullptr;
};

// Positions are worked out from the sizes of the pictures, so a redrawn picture passes as long as
// the margins stay the same.
TEST_F(RewardLayerTest, LaysOutTheOfferOnItsFrame) {
    EXPECT_EQ(offer_->getChildByTag(RewardLayer::kDimTag)->getOpacity(), 229);
    pe::Node* frame = offer_->getChildByTag(RewardLayer::kFrameTag);
    ASSERT_TRUE(showsFrame(frame, "reward_frame.png"));
    EXPECT_EQ(frame->getPosition(), Point2D(160, 240));
    const Size2D fs = frame->getContentSize();
    pe::Node* title = frame->getChildByTag(RewardLayer::kTitleTag);
    ASSERT_TRUE(showsFrame(title, "reward_title_en.png"));
    // The title's top edge lies 10 below the top of the frame.
    EXPECT_EQ(title->getPosition(),
              Point2D(fs.width / 2, fs.height - title->getContentSize().height / 2 - 10));
    pe::Node* text = frame->getChildByTag(RewardLayer::kTextTag);
    ASSERT_TRUE(showsFrame(text, "reward_text_en.png"));
    EXPECT_EQ(text->getPosition(), Point2D(fs.width / 2, fs.height / 2 + 5));
    auto* cancelMenu = frame->getChildByTag<pe::Menu>(RewardLayer::kCancelMenuTag);
    auto* restartMenu = frame->getChildByTag<pe::Menu>(RewardLayer::kRestartMenuTag);
    ASSERT_NE(cancelMenu, nullptr);
    ASSERT_NE(restartMenu, nullptr);
    auto* cancel = dynamic_cast<pe::MenuItemSprite*>(cancelMenu->getChildren().front().get());
    auto* restart = dynamic_cast<pe::MenuItemSprite*>(restartMenu->getChildren().front().get());
    ASSERT_TRUE(showsFrame(cancel->getNormalImage(), "reward_btn_cancel_en.png"));
    ASSERT_TRUE(showsFrame(restart->getNormalImage(), "reward_btn_restart_en.png"));
    EXPECT_EQ(restart->getSelectedImage()->getColor(), Rgb8(166, 166, 166));
    const float cancelHeight = cancel->getContentSize().height;
    EXPECT_EQ(cancelMenu->getPosition(), Point2D(fs.width / 2, cancelHeight / 2 + 10));
    // From the bottom up: a margin of 10, the cancel button, a gap of 10, then half the restart
    // button. With heights of 34 and 46 that is 34 + 10 + 10 + 23 = 77; the frame's bottom is at
    // 240 - 150 = 90, so the centre lies at 167 on the screen.
    EXPECT_FLOAT_EQ(restartMenu->getPositionY(),
                    cancelHeight + 10 + 10 + restart->getContentSize().height / 2);
    // In screen units: what the other tests tap.
    EXPECT_EQ(cancelMenu->convertToWorldSpace(Point2D()), kOfferCancelAt);
    EXPECT_EQ(restartMenu->convertToWorldSpace(Point2D()), kOfferRestartAt);
}

TEST_F(RewardLayerTest, ASoundWhenTheOfferHasAppeared) {
    // Added to a running scene whose entry has finished: told at once.
    auto other = RewardLayer::create();
    // Cleared after the creation and before the adding, so the one sound counted below belongs to
    // addChild.
    audio().effects.clear();
    scene()->addChild(std::move(other), 9, 9);
    EXPECT_EQ(effectCount("SE_Reward.mp3"), 1);
}

// The scripted provider reports nothing by itself, so the request stays open for the whole test.
// Cancel is blocked as well as Restart, and an ignored press makes no sound.
TEST_F(RewardLayerTest, PressesWhileARequestIsOpenAreIgnored) {
    tap(kOfferRestartAt);
    EXPECT_EQ(video_.requests, 1);
    EXPECT_EQ(video_.getDelegate(), offer_);
    EXPECT_TRUE(offer_->getIsRequestOpen());
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
    tap(kOfferRestartAt);
    tap(kOfferCancelAt);
    EXPECT_EQ(video_.requests, 1);
    EXPECT_EQ(delegate_.closed, 0);
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
}

// The first two fail through reports after the video has started; with NotShown the request itself
// is refused, so no report follows.
enum class Failure { FinishedWithoutSuccess, ClosedWithoutFinish, NotShown };

struct FailureCase {
    const char* name;
    Failure failure;
};

// Failure messages name the case, not its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardFailureTest : public RewardLayerTest,
                          public testing::WithParamInterface<FailureCase> {};

// However the first try fails, the layer must end in the same state: offer visible, request
// closed, video delegate released. The second try then shows that this state really allows a new
// request.
TEST_P(RewardFailureTest, LeavesTheOfferUpAndReadyForAnotherTry) {
    switch (GetParam().failure) {
        case Failure::FinishedWithoutSuccess:
            tap(kOfferRestartAt);
            // A finish without success is followed by the close report, so the layer has to cope
            // with two reports for one request.
            video_.didVideoAdShowFinish(false);
            video_.reportVideoAdClosed();
            break;
        case Failure::ClosedWithoutFinish:
            tap(kOfferRestartAt);
            video_.reportVideoAdClosed();
            break;
        case Failure::NotShown:
            video_.showResult = false;
            tap(kOfferRestartAt);
            break;
    }
    // Long enough for a wrongly scheduled continue to arrive before the counts are read.
    run(0.5f);
    EXPECT_EQ(delegate_.restarts, 0);
    EXPECT_TRUE(offerShown());
    EXPECT_FALSE(offer_->getIsRequestOpen());
    EXPECT_EQ(video_.getDelegate(), nullptr);
    video_.showResult = true;
    tap(kOfferRestartAt);
    // A refused request is counted too, so the total is 2 in all three cases.
    EXPECT_EQ(video_.requests, 2);
    video_.didVideoAdShowFinish(true);
    // The continue comes one frame after the report; this short run covers it.
    run(0.05f);
    EXPECT_EQ(delegate_.restarts, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RewardFailureTest,
    testing::Values(FailureCase{"FinishReportedFalse", Failure::FinishedWithoutSuccess},
                    FailureCase{"ClosedEarly", Failure::ClosedWithoutFinish},
                    FailureCase{"ShowReturnedFalse", Failure::NotShown}),
    [](const testing::TestParamInfo<FailureCase>& p) { return std::string(p.param.name); });

// Success releases the video delegate at once but puts off the continue to the next frame, hence
// no restart before frame() and exactly one after it.
TEST_F(RewardLayerTest, AWatchedVideoContinuesOneFrameLaterOnlyOnce) {
    tap(kOfferRestartAt);
    video_.didVideoAdShowFinish(true);
    EXPECT_EQ(video_.getDelegate(), nullptr);
    video_.didVideoAdShowFinish(true);                     // a repeated report reaches nobody
    offer_->showVideoAdCallbackDidFinishVideoSucceeded();  // and even a direct one grants nothing
                                                           // more
    EXPECT_EQ(delegate_.restarts, 0);
    frame();
    EXPECT_EQ(delegate_.restarts, 1);
    run(0.5f);
    EXPECT_EQ(delegate_.restarts, 1);
}

// The first tap removes the layer, so the second finds no button. The three reports then stand for
// a provider that answers too late, among them a success that must not continue the run.
TEST_F(RewardLayerTest, CancelClosesTheOfferOnceAndLateReportsReachNobody) {
    tap(kOfferCancelAt);
    tap(kOfferCancelAt);
    EXPECT_EQ(delegate_.closed, 1);
    EXPECT_FALSE(offerShown());
    EXPECT_EQ(effectCount("SE_Enter.mp3"), 1);
    video_.reportVideoAdAvailable();
    video_.didVideoAdShowFinish(true);
    video_.reportVideoAdClosed();
    run(0.1f);
    EXPECT_EQ(delegate_.restarts, 0);
}

// Here the scene drops the layer without Cancel, so leaving must itself release the video
// delegate; otherwise the late reports would be sent to a layer that is gone. offer_ is not used
// after the removal.
TEST_F(RewardLayerTest, AnOfferThatLeavesDuringARequestIsNoLongerTheVideoDelegate) {
    tap(kOfferRestartAt);
    ASSERT_EQ(video_.getDelegate(), offer_);
    scene()->removeChild(offer_);
    EXPECT_EQ(video_.getDelegate(), nullptr);
    video_.didVideoAdShowFinish(true);
    video_.reportVideoAdAvailable();
    run(0.1f);
    EXPECT_EQ(delegate_.restarts, 0);
}

// The desktop test provider end to end: the video closed early, Cancel, then a late report from
// the provider (AddressSanitizer watches for a freed layer being called).
class TestProviderTest : public EndingSceneTest {
  protected:
    // The shared provider is remembered before the test provider takes its place. The reward
    // conditions must be set before the screen is entered, since the offer is expected as soon as
    // the fade has ended.
    void SetUp() override {
        EndingSceneTest::SetUp();
        previous_ = VideoAdUtil::peekInstance();
        VideoAdUtil::installTestProvider();
        makeRewardReady(1);
        enterEnding(0, 4, 60, false, 1);
        ASSERT_NE(ending(), nullptr);
        ASSERT_TRUE(ending()->getIsRewardShown());
    }
    // The screen's own teardown runs while the test provider is still installed. The earlier
    // provider is put back last, but before the fixture's members are destroyed.
    void TearDown() override {
        EndingSceneTest::TearDown();
        ScriptedVideoAdUtil::restoreShared(previous_);
    }
    // The test video lies on the running scene itself, not inside the ending screen, so it is
    // looked up there.
    static pe::Node* overlay() {
        return pe::Director::getInstance().getRunningScene()->getChildByTag(
            VideoAdUtil_Test::kOverlayTag);
    }
    VideoAdUtil* previous_ = nullptr;
};

// One second is well short of the test video's length, so the tap ends it unfinished. The offer
// must survive that, and only Cancel takes it away.
TEST_F(TestProviderTest, ClosedEarlyThenCancelThenALateReportDoesNotCrash) {
    tap(kOfferRestartAt);
    ASSERT_NE(overlay(), nullptr);
    run(1.0f);
    tap({160, 240});  // closes the test video early
    run(0.1f);
    EXPECT_EQ(overlay(), nullptr);
    ASSERT_NE(ending(), nullptr);
    EXPECT_NE(ending()->getChildByTag(EndingScene::kRewardTag), nullptr);
    EXPECT_FALSE(ending()->getIsLeaving());
    tap(kOfferCancelAt);
    run(0.1f);
    EXPECT_EQ(ending()->getChildByTag(EndingScene::kRewardTag), nullptr);
    VideoAdUtil* provider = VideoAdUtil::getInstance();
    EXPECT_EQ(provider->getDelegate(), nullptr);
    // Sent straight to the provider, including a success. With no delegate left, the screen must
    // stay and its music play on.
    provider->reportVideoAdAvailable();
    provider->didVideoAdShowFinish(true);
    provider->reportVideoAdClosed();
    run(0.5f);
    EXPECT_FALSE(ending()->getIsLeaving());
    EXPECT_EQ(audio().music, "BGM_Ending.wav");
}

// At 2.9 s the video must not have granted anything yet. The next 0.2 s pass its end, and 0.4 s
// more cover the fade to the game screen.
TEST_F(TestProviderTest, AWatchedTestVideoContinuesTheRun) {
    tap(kOfferRestartAt);
    run(2.9f);
    EXPECT_FALSE(ending()->getIsLeaving());
    run(0.2f);
    run(0.4f);
    auto* game = screen<GameScene>(2);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->getIsRetry());
    // The continue starts from the area set by makeRewardReady(1).
    EXPECT_EQ(RewardManager::getInstance()->getArea(), 1);
}

}  // namespace
}  // namespace game::test
