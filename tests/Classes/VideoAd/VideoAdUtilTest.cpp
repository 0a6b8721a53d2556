#include "Classes/VideoAd/VideoAdUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/VideoAd/VideoAdUtil_Desktop.h"
#include "RecordingVideoAdDelegate.h"
#include "tests/support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;

// A provider that hands the delegate its reports as a platform would, shared for the test.
class ScriptedProvider : public VideoAdUtil {
  public:
    bool showAdVideo(VideoAdDelegate* delegate) override {
        beginRequest(delegate);
        return true;
    }
    bool getIsVideoAvailable() override { return true; }
};

class VideoAdUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = VideoAdUtil::peekInstance();
        provider_.share();
    }
    void TearDown() override {
        if (previous_ != nullptr) {
            previous_->share();
        }
    }

    ScriptedProvider provider_;
    VideoAdUtil* previous_ = nullptr;
};

TEST_F(VideoAdUtilTest, WatchedVideoReportsSuccessThenClosed) {
    RecordingVideoAdDelegate delegate;
    ASSERT_TRUE(VideoAdUtil::getInstance()->showAdVideo(&delegate));
    provider_.didVideoAdShowFinish(true);
    provider_.reportVideoAdClosed();
    EXPECT_EQ(delegate.calls(), (Calls{"succeeded", "closed"}));
}

// A skipped video grants nothing: the closed path, once, even when the platform then also
// reports the close.
TEST_F(VideoAdUtilTest, FinishWithFalseTakesTheClosedPathOnce) {
    RecordingVideoAdDelegate delegate;
    ASSERT_TRUE(provider_.showAdVideo(&delegate));
    provider_.didVideoAdShowFinish(false);
    provider_.reportVideoAdClosed();
    EXPECT_EQ(delegate.calls(), (Calls{"closed"}));

    // The next request may be closed again.
    ASSERT_TRUE(provider_.showAdVideo(&delegate));
    provider_.reportVideoAdClosed();
    EXPECT_EQ(delegate.calls(), (Calls{"closed", "closed"}));
}

TEST_F(VideoAdUtilTest, DelegateDestroyedWhileCurrentClearsItself) {
    auto delegate = std::make_unique<RecordingVideoAdDelegate>();
    ASSERT_TRUE(provider_.showAdVideo(delegate.get()));
    delegate.reset();
    EXPECT_EQ(provider_.getDelegate(), nullptr);
    // Late reports reach nobody (AddressSanitizer would flag a call into the freed delegate).
    provider_.reportVideoAdAvailable();
    provider_.didVideoAdShowFinish(true);
    provider_.reportVideoAdClosed();
}

TEST_F(VideoAdUtilTest, DestroyingAnotherDelegateKeepsTheCurrentOne) {
    RecordingVideoAdDelegate current;
    auto other = std::make_unique<RecordingVideoAdDelegate>();
    provider_.setDelegate(other.get());
    provider_.setDelegate(&current);
    other.reset();
    EXPECT_EQ(provider_.getDelegate(), &current);
    provider_.reportVideoAdAvailable();
    EXPECT_EQ(current.calls(), (Calls{"available"}));
}

// A screen that clears the delegate on success (as the lock popup does) gets no closed call.
TEST_F(VideoAdUtilTest, DelegateClearedOnSuccessGetsNoClose) {
    RecordingVideoAdDelegate delegate;
    delegate.onCall = [this](const std::string& what) {
        if (what == "succeeded") {
            provider_.destroyDelegate();
        }
    };
    ASSERT_TRUE(provider_.showAdVideo(&delegate));
    provider_.didVideoAdShowFinish(true);
    provider_.reportVideoAdClosed();
    EXPECT_EQ(delegate.calls(), (Calls{"succeeded"}));
}

TEST_F(VideoAdUtilTest, ReportsWithoutDelegateDoNothing) {
    RecordingVideoAdDelegate delegate;
    provider_.setDelegate(&delegate);
    provider_.destroyDelegate();
    provider_.reportVideoAdAvailable();
    provider_.didVideoAdShowFinish(true);
    provider_.didVideoAdShowFinish(false);
    provider_.reportVideoAdClosed();
    EXPECT_TRUE(delegate.calls().empty());
}

TEST_F(VideoAdUtilTest, SharedInstanceIsTheLastShared) {
    EXPECT_EQ(VideoAdUtil::getInstance(), &provider_);
    {
        ScriptedProvider other;
        other.share();
        EXPECT_EQ(VideoAdUtil::getInstance(), &other);
    }
    // A destroyed provider is never handed out.
    EXPECT_NE(VideoAdUtil::peekInstance(), &provider_);
    provider_.share();
}

// No rewarded video on the desktop: nothing is available and asking gives false, with no
// callback, so the screens take their "closed without success" path at once.
TEST(VideoAdUtilDesktopTest, NeverAVideo) {
    VideoAdUtil_Desktop desktop;
    RecordingVideoAdDelegate delegate;
    LogCapture log;
    EXPECT_FALSE(desktop.getIsVideoAvailable());
    EXPECT_FALSE(desktop.showAdVideo(&delegate));
    EXPECT_EQ(desktop.getDelegate(), nullptr);
    EXPECT_TRUE(delegate.calls().empty());
}

}  // namespace

namespace {

TEST(VideoAdUtilDefaultTest, DesktopDefaultWhenNothingWasShared) {
    ASSERT_EQ(VideoAdUtil::peekInstance(), nullptr);
    VideoAdUtil* util = VideoAdUtil::getInstance();
    EXPECT_NE(dynamic_cast<VideoAdUtil_Desktop*>(util), nullptr);
    EXPECT_FALSE(util->getIsVideoAvailable());
    // A delegate going away with no provider made does not create one.
}

}  // namespace
