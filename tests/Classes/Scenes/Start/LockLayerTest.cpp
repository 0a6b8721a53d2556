#include "Classes/Scenes/LockLayer.h"

#include <string>

#include "Classes/Game/Manager/SoundManager.h"
#include "Classes/Scenes/LockDelegate.h"
#include "Classes/Scenes/SelectScene.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItem.h"
#include "tests/Classes/Scenes/Start/StartScreensTest.h"

namespace game::test {
namespace {

// One wording check: the inputs stage and japanese, then the two exact texts expected. The name
// only labels the test instance.
struct TextCase {
    const char* name;
    int stage;
    bool japanese;
    const char* title;
    const char* message;
};

class LockTextTest : public ::testing::TestWithParam<TextCase> {};

// The title carries the stage itself and the message the one before it: stage 8 gives "STAGE 8"
// and "finishing STAGE 7".
TEST_P(LockTextTest, NamesTheStageAndThePreviousOne) {
    const TextCase& c = GetParam();
    EXPECT_EQ(LockLayer::titleText(c.stage, c.japanese), c.title);
    EXPECT_EQ(LockLayer::messageText(c.stage, c.japanese), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockTextTest,
    ::testing::Values(TextCase{"Stage2English", 2, false, "STAGE 2",
                               "You can play this STAGE\nAFTER finishing STAGE 1"},
                      TextCase{"Stage8English", 8, false, "STAGE 8",
                               "You can play this STAGE\nAFTER finishing STAGE 7"},
                      TextCase{"Stage2Japanese", 2, true, "第2ステージ",
                               "第1ステージをクリアすれば\nプレイできます"},
                      TextCase{"Stage5Japanese", 5, true, "第5ステージ",
                               "第4ステージをクリアすれば\nプレイできます"}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

// Keeps the stages in call order, so a wrong stage and a repeated call both show up in the list.
class RecordingLockDelegate : public LockDelegate {
  public:
    void unlockTouched(int stage) override { stages.push_back(stage); }
    std::vector<int> stages;
};

class LockLayerTest : public StartScreensTest {
  protected:
    void SetUp() override {
        StartScreensTest::SetUp();
        // Music has to be playing beforehand, otherwise the checks for pausing and resuming it
        // would prove nothing.
        SoundManager::getInstance()->startBgm(0);
    }
    // The scene owns the popup after this, so the returned pointer is valid only until the popup
    // closes. Tag 5 is what the tests look up to see whether it is still open.
    LockLayer* open(int stage = 2) {
        auto layer = LockLayer::createWithDelegate(&delegate_, stage);
        EXPECT_NE(layer, nullptr);
        return scene()->addChild(std::move(layer), 5, 5);
    }
    // Walks from frame to menu to item. The steps are not checked for null, so it may be called
    // only while the popup is there.
    static pe::MenuItem* button(LockLayer* lock, int tag) {
        return lock->getChildByTag(LockLayer::kFrameTag)
            ->getChildByTag(LockLayer::kMenuTag)
            ->getChildByTag<pe::MenuItem>(tag);
    }
    RecordingLockDelegate delegate_;
};

// The popup is the video delegate from its creation: a video becoming available enables its
// unlock button; when it goes, the provider no longer points at it.
TEST_F(LockLayerTest, AVideoBecomingAvailableEnablesUnlock) {
    LockLayer* lock = open();
    EXPECT_EQ(video_.getDelegate(), lock);
    EXPECT_FALSE(button(lock, LockLayer::kUnlockItemTag)->isEnabled());
    video_.available = true;
    video_.reportVideoAdAvailable();
    EXPECT_TRUE(button(lock, LockLayer::kUnlockItemTag)->isEnabled());
    EXPECT_TRUE(log_.contains("virtual void LockLayer::onReportVideoAdAvailable()"));
    // The close button reacts only after the 0.35 s entry animation, so 0.4 s must pass before the
    // tap.
    run(0.4f);
    tapNode(button(lock, LockLayer::kCloseItemTag));
    frame();
    EXPECT_EQ(scene()->getChildByTag(5), nullptr);
    EXPECT_EQ(video_.getDelegate(), nullptr);
    // The popup is destroyed by now; a provider still holding its pointer would call into freed
    // memory here.
    video_.reportVideoAdAvailable();  // reaches nobody
}

// Nothing works before the 0.35 s entry animation has finished.
TEST_F(LockLayerTest, ButtonsWaitForTheEntryAnimation) {
    video_.available = true;
    LockLayer* lock = open();
    // The two runs of 0.2 s lie on either side of the 0.35 s limit: the taps at 0.2 s must be
    // lost, and at 0.4 s the frame is ready and fully opaque.
    run(0.2f);
    tapNode(button(lock, LockLayer::kUnlockItemTag));
    tapNode(button(lock, LockLayer::kCloseItemTag));
    EXPECT_EQ(video_.requests, 0);
    ASSERT_NE(scene()->getChildByTag(5), nullptr);
    run(0.2f);
    EXPECT_TRUE(lock->getFrameReady());
    EXPECT_EQ(lock->getChildByTag(LockLayer::kFrameTag)->getOpacity(), 255);
}

// showAdVideo answering false is a video closed without success: the note, the music back, the
// popup open and still the delegate.
TEST_F(LockLayerTest, AVideoThatDoesNotStartShowsTheFailureNote) {
    video_.available = true;
    video_.showResult = false;
    LockLayer* lock = open();
    run(0.4f);
    tapNode(button(lock, LockLayer::kUnlockItemTag));
    EXPECT_EQ(video_.requests, 1);
    EXPECT_EQ(effectCount("SE_Enter.wav"), 1);
    auto* note = lock->getChildByTag<pe::Label>(LockLayer::kNoteTag);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getString(), "Could not play the video.");  // the game plays in English
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(lock->getIsRequestOpen());
    EXPECT_EQ(video_.getDelegate(), lock);
    run(1.4f);
    EXPECT_EQ(lock->getChildByTag(LockLayer::kNoteTag), nullptr);
    EXPECT_TRUE(delegate_.stages.empty());
}

// While a request is open the music is paused and presses do nothing; a close without success
// shows the note and lets the popup be used again.
TEST_F(LockLayerTest, PressesAreIgnoredWhileAVideoRuns) {
    video_.available = true;
    LockLayer* lock = open();
    run(0.4f);
    tapNode(button(lock, LockLayer::kUnlockItemTag));
    EXPECT_TRUE(lock->getIsRequestOpen());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    tapNode(button(lock, LockLayer::kUnlockItemTag));
    tapNode(button(lock, LockLayer::kCloseItemTag));
    EXPECT_EQ(video_.requests, 1);
    ASSERT_NE(scene()->getChildByTag(5), nullptr);

    // A close report with no successful finish before it counts as a failure, and it ends the open
    // request, which is why the next press makes request number 2.
    video_.reportVideoAdClosed();
    EXPECT_NE(lock->getChildByTag(LockLayer::kNoteTag), nullptr);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    tapNode(button(lock, LockLayer::kUnlockItemTag));
    EXPECT_EQ(video_.requests, 2);
}

// A watched video: the music resumes and the delegate hears of the stage one frame later, once.
TEST_F(LockLayerTest, AWatchedVideoUnlocksOneFrameLater) {
    video_.available = true;
    // Stage 6 differs from the default 2, so the recorded value can only come from the stage given
    // to this popup.
    LockLayer* lock = open(6);
    run(0.4f);
    tapNode(button(lock, LockLayer::kUnlockItemTag));
    video_.didVideoAdShowFinish(true);
    EXPECT_TRUE(lock->getVideoSucceeded());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_TRUE(delegate_.stages.empty());
    // The close report follows the success here; the popup must remember that success and not show
    // the failure note.
    video_.reportVideoAdClosed();
    EXPECT_EQ(lock->getChildByTag(LockLayer::kNoteTag), nullptr);
    // The list was still empty right after the reports, so the unlock comes from a later frame and
    // not from inside the provider's call.
    frame();
    frame();
    EXPECT_EQ(delegate_.stages, std::vector<int>{6});
    // Half a second more would reveal a second unlock call for the same video.
    run(0.5f);
    EXPECT_EQ(delegate_.stages, std::vector<int>{6});
}

// On the select screen: the watched video unlocks stage 2 for good and the screen rebuilds.
TEST_F(LockLayerTest, OnTheSelectScreenTheStageOpens) {
    firstLaunchProgress();
    video_.available = true;
    show(SelectScene::createScene(0));
    auto* select = screen<SelectScene>(1);
    tapNode(select->getStageMenu()->getChildByTag(2));
    auto* lock = select->getChildByTag<LockLayer>(SelectScene::kLockTag);
    ASSERT_NE(lock, nullptr);
    run(0.4f);
    tapNode(button(lock, LockLayer::kUnlockItemTag));
    video_.didVideoAdShowFinish(true);
    video_.reportVideoAdClosed();
    run(0.1f);
    // The key holds the mode and the stage: mode 0, stage 2.
    EXPECT_TRUE(saved<bool>("StageUnlocked_0_2", false));
    // The rebuild replaces the scene, so select and lock are stale after the fade and the new
    // screen is looked up afresh.
    finishFade();
    ASSERT_NE(screen<SelectScene>(1), nullptr);
    EXPECT_EQ(screen<SelectScene>(1)->getChildByTag(SelectScene::kLockTag), nullptr);
}

}  // namespace
}  // namespace game::test
