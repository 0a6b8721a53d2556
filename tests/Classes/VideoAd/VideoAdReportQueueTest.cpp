// The video reports' queue without a JVM: what a report does before and after the game
// thread's delivery, the wake hook, a report posted while delivering.
#include "Classes/VideoAd/VideoAdReportQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Classes/VideoAd/VideoAdUtil.h"
#include "RecordingVideoAdDelegate.h"
#include "tests/support/LogCapture.h"

namespace {

using Report = VideoAdReportQueue::Report;
using Calls = std::vector<std::string>;

class VideoAdReportQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        queue_.deliver();  // nothing left from another case
        log_.clear();
    }
    void TearDown() override { queue_.setWakeHook({}); }

    VideoAdReportQueue& queue_ = VideoAdReportQueue::getInstance();
    LogCapture log_;
};

// The base provider: it forwards the reports to its delegate.
class PlainProvider : public VideoAdUtil {};

// A provider with a delegate, as a screen that asked for a video leaves it.
class QueueToDelegate : public VideoAdReportQueueTest {
  protected:
    void SetUp() override {
        VideoAdReportQueueTest::SetUp();
        previous_ = VideoAdUtil::peekInstance();
        provider_.share();
        provider_.setDelegate(&delegate_);
    }
    void TearDown() override {
        provider_.destroyDelegate();
        if (previous_ != nullptr) {
            previous_->share();
        }
        VideoAdReportQueueTest::TearDown();
    }
    PlainProvider provider_;
    RecordingVideoAdDelegate delegate_;
    VideoAdUtil* previous_ = nullptr;
};

TEST_F(QueueToDelegate, NothingHappensUntilDeliveredThenEachInOrderWithItsLogLine) {
    queue_.post(Report::Available);
    queue_.post(Report::FinishedWatched);
    queue_.post(Report::Closed);
    EXPECT_EQ(queue_.getPendingCount(), 3u);
    EXPECT_TRUE(delegate_.calls().empty());
    EXPECT_TRUE(log_.texts().empty());
    queue_.deliver();
    EXPECT_EQ(delegate_.calls(), (Calls{"available", "succeeded", "closed"}));
    EXPECT_EQ(log_.texts(),
              (Calls{"reportVideoAdAvailable", "didVideoAdShowFinish", "reportVideoAdClosed"}));
    EXPECT_EQ(queue_.getPendingCount(), 0u);
    queue_.deliver();  // delivered once only
    EXPECT_EQ(delegate_.calls().size(), 3u);
}

TEST_F(QueueToDelegate, ASkippedVideoTakesTheClosedPath) {
    queue_.post(Report::FinishedSkipped);
    queue_.deliver();
    EXPECT_EQ(delegate_.calls(), (Calls{"closed"}));
}

// A delegate that reacts to a report by causing another one: it waits for the next frame.
TEST_F(QueueToDelegate, AReportPostedWhileDeliveringWaitsForTheNextDelivery) {
    delegate_.onCall = [this](const std::string& what) {
        if (what == "available") {
            queue_.post(Report::Closed);
        }
    };
    queue_.post(Report::Available);
    queue_.deliver();
    EXPECT_EQ(delegate_.calls(), (Calls{"available"}));
    queue_.deliver();
    EXPECT_EQ(delegate_.calls(), (Calls{"available", "closed"}));
}

TEST_F(VideoAdReportQueueTest, EveryPostWakesTheFrameLoopFromItsOwnThread) {
    std::atomic<int> wakes{0};
    queue_.setWakeHook([&wakes] { ++wakes; });
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([this] {
            for (int i = 0; i < 50; ++i) {
                queue_.post(Report::Available);
            }
        });
    }
    for (std::thread& poster : posters) {
        poster.join();
    }
    EXPECT_EQ(wakes.load(), 200);
    EXPECT_EQ(queue_.getPendingCount(), 200u);
    queue_.deliver();
}

}  // namespace
