/*
 * Drives the scripted video provider through whole requests: a request puts an overlay on the
 * running scene, stepped frames move its clock, and the outcome reaches the delegate as recorded
 * calls. The fixture shares its own provider for each test, so requests made through the shared
 * instance and through the fixture's pointer reach the same object. Tests read results from three
 * places: the delegate's call list, the overlay found by its tag, and the provider's showing
 * state. Time passes only when a test steps frames, so an outcome has to be checked after enough
 * of them have run.
 */
#include "Classes/VideoAd/VideoAdUtil_Test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/VideoAd/TestVideoOverlay.h"
#include "Classes/VideoAd/VideoAdUtil.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineTeardown.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/NullRenderer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/TouchOneByOneListener.h"
#include "RecordingVideoAdDelegate.h"
#include "tests/support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

// The test provider over a running empty scene on the null renderer, on the virtual clock.
class TestProviderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The frame is twice the design resolution, so sizes and touch points in the tests are in
        // design units (320 x 480), not pixels.
        renderer_ = std::make_unique<pe::NullRenderer>(640, 960);
        pe::Director& d = pe::Director::getInstance();
        d.reset();
        d.setDesignResolutionSize(320, 480);
        d.setRenderer(renderer_.get());
        d.setFrameSize(640, 960);
        auto scene = pe::Scene::create();
        // The raw pointer is taken before the move, because the director owns the scene
        // afterwards.
        scene_ = scene.get();
        d.runWithScene(std::move(scene));
        // Must be read before share(), which makes the new provider the shared one.
        previous_ = VideoAdUtil::peekInstance();
        provider_ = std::make_unique<VideoAdUtil_Test>();
        provider_->share();
    }
    void TearDown() override {
        // The engine goes first, while the provider and renderer still exist: a scene torn down
        // mid-video takes its overlay along, and that ends the provider's request.
        pe::tearDownEngine();
        provider_.reset();
        if (previous_ != nullptr) {
            previous_->share();
        }
        renderer_.reset();
    }

    static void run(float seconds) { pe::Director::getInstance().advance(seconds, kFrame); }
    // Null when the scene has no child with that tag or the child is of another type. It searches
    // scene_, so a test that replaces the scene must update that pointer first.
    TestVideoOverlay* overlay() const {
        return dynamic_cast<TestVideoOverlay*>(
            scene_->getChildByTag(VideoAdUtil_Test::kOverlayTag));
    }
    static void click(float x, float y) {
        pe::Touch t;
        t.location = t.previousLocation = t.startLocation = Point2D(x, y);
        auto& dispatcher = pe::Director::getInstance().getEventDispatcher();
        dispatcher.dispatchTouches(pe::TouchPhase::Began, {t});
        dispatcher.dispatchTouches(pe::TouchPhase::Ended, {t});
    }

    LogCapture log_;
    std::unique_ptr<pe::NullRenderer> renderer_;
    pe::Scene* scene_ = nullptr;
    std::unique_ptr<VideoAdUtil_Test> provider_;
    VideoAdUtil* previous_ = nullptr;
};

TEST_F(TestProviderTest, WatchedVideoFinishesThenClosesAfterThreeSeconds) {
    RecordingVideoAdDelegate delegate;
    EXPECT_TRUE(VideoAdUtil::getInstance()->getIsVideoAvailable());
    ASSERT_TRUE(VideoAdUtil::getInstance()->showAdVideo(&delegate));
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(provider_->getIsShowing());

    // The overlay: a full-screen opaque layer with the text, above everything on the scene.
    const Size2D size = overlay()->getContentSize();
    EXPECT_FLOAT_EQ(size.width, 320.0f);
    EXPECT_FLOAT_EQ(size.height, 480.0f);
    ASSERT_EQ(overlay()->getChildren().size(), 1u);
    auto* label = dynamic_cast<pe::Label*>(overlay()->getChildren().front().get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "test video");

    // Stops at about 2.97 s, two frames short of the end; the three frames below reach about 3.02
    // s. The margin keeps float rounding from deciding the result.
    run(3.0f - 2 * kFrame);
    EXPECT_TRUE(delegate.calls().empty());
    EXPECT_NE(overlay(), nullptr);
    run(3 * kFrame);
    EXPECT_EQ(delegate.calls(), (Calls{"succeeded", "closed"}));
    run(kFrame);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(provider_->getIsShowing());
    EXPECT_TRUE(provider_->getIsVideoAvailable());
    // Runs well past the end to show that neither report is repeated.
    run(5.0f);
    EXPECT_EQ(delegate.calls(), (Calls{"succeeded", "closed"}));
}

TEST_F(TestProviderTest, ClickDuringTheVideoClosesWithoutSuccessAndIsSwallowed) {
    // A listener below the overlay must not see the click.
    int below = 0;
    auto listener = pe::TouchOneByOneListener::create();
    listener->onTouchBegan = [&below](const pe::Touch&) {
        // Returning true would claim the touch, so a count of 0 at the end means the click did not
        // get this far.
        ++below;
        return true;
    };
    scene_->addEventListener(std::move(listener));

    RecordingVideoAdDelegate delegate;
    ASSERT_TRUE(VideoAdUtil::getInstance()->showAdVideo(&delegate));
    run(1.0f);
    click(160, 240);
    EXPECT_TRUE(delegate.calls().empty());  // reported from the scheduler, not from the click
    run(kFrame);
    EXPECT_EQ(delegate.calls(), (Calls{"closed"}));
    // Passes the 3 s mark, where an unclosed video would have reported success.
    run(5.0f);
    EXPECT_EQ(delegate.calls(), (Calls{"closed"}));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(below, 0);
}

TEST_F(TestProviderTest, KeyDuringTheVideoClosesWithoutSuccess) {
    RecordingVideoAdDelegate delegate;
    ASSERT_TRUE(VideoAdUtil::getInstance()->showAdVideo(&delegate));
    // The key comes at 2.5 s and the run ends at 3.5 s, so a success still pending at 3 s would
    // show up in the calls.
    run(2.5f);
    pe::Director::getInstance().getEventDispatcher().dispatchKey(pe::KeyCode::Escape, true);
    run(1.0f);
    EXPECT_EQ(delegate.calls(), (Calls{"closed"}));
}

TEST_F(TestProviderTest, SecondRequestWhileShowingIsRefused) {
    RecordingVideoAdDelegate first;
    RecordingVideoAdDelegate second;
    ASSERT_TRUE(provider_->showAdVideo(&first));
    EXPECT_FALSE(provider_->getIsVideoAvailable());
    EXPECT_FALSE(provider_->showAdVideo(&second));
    run(3.1f);
    EXPECT_EQ(first.calls(), (Calls{"succeeded", "closed"}));
    EXPECT_TRUE(second.calls().empty());
}

// The screen asking for the video goes away while it runs (Cancel, scene change): the end of
// the video reaches nobody.
TEST_F(TestProviderTest, DelegateDestroyedDuringTheVideoIsNotCalled) {
    auto delegate = std::make_unique<RecordingVideoAdDelegate>();
    ASSERT_TRUE(provider_->showAdVideo(delegate.get()));
    run(1.0f);
    // The delegate's destructor clears it from the provider, so the end of the video at 3 s finds
    // no receiver.
    delegate.reset();
    run(3.0f);
    provider_->reportVideoAdAvailable();
    EXPECT_EQ(overlay(), nullptr);
}

// The overlay leaves with its scene: the request ends quietly and a new video can be shown.
TEST_F(TestProviderTest, SceneReplacedDuringTheVideo) {
    RecordingVideoAdDelegate delegate;
    ASSERT_TRUE(provider_->showAdVideo(&delegate));
    run(1.0f);
    pe::Director::getInstance().replaceScene(pe::Scene::create());
    run(kFrame);
    // The old scene is gone, and overlay() below must search the new one.
    scene_ = pe::Director::getInstance().getRunningScene();
    EXPECT_FALSE(provider_->getIsShowing());
    run(3.0f);
    EXPECT_TRUE(delegate.calls().empty());
    ASSERT_TRUE(provider_->showAdVideo(&delegate));
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(TestProviderTest, NoRunningSceneMeansNoVideo) {
    // Drops the running scene, leaving the provider nowhere to put an overlay; scene_ must not be
    // used after this.
    pe::Director::getInstance().reset();
    RecordingVideoAdDelegate delegate;
    EXPECT_FALSE(provider_->showAdVideo(&delegate));
    EXPECT_TRUE(delegate.calls().empty());
}

TEST(TestProviderInstallTest, InstallSharesTheTestProvider) {
    VideoAdUtil::installTestProvider();
    VideoAdUtil* util = VideoAdUtil::getInstance();
    EXPECT_NE(dynamic_cast<VideoAdUtil_Test*>(util), nullptr);
    EXPECT_TRUE(util->getIsVideoAvailable());
    VideoAdUtil::installTestProvider();
    // A second install keeps the existing provider, so the pointer is unchanged.
    EXPECT_EQ(VideoAdUtil::getInstance(), util);
    // Leave no shared provider behind for the other tests of this process.
    {
        // Sharing the temporary displaces the installed provider, and its destruction at the end
        // of the block leaves the shared pointer null.
        VideoAdUtil_Test temporary;
        temporary.share();
    }
    EXPECT_EQ(VideoAdUtil::peekInstance(), nullptr);
}

}  // namespace
