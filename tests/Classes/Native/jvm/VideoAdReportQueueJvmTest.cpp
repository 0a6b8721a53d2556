// Java's ad-listener threads report while the game runs frames: every report reaches the
// provider on the game thread, at the start of a frame before the scene update, in the order
// Java sent them, none lost and none twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Native/JniBridgeMethods.h"
#include "Classes/VideoAd/VideoAdReportQueue.h"
#include "Classes/VideoAd/VideoAdUtil.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EngineTeardown.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "JvmTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr const char* kVideoClass = JniBridgeMethods::kVideoClass;

// Marks the frame in which the scene was last updated.
class FrameMarker : public pe::Node {
  public:
    void update(float) override { lastUpdatedFrame = pe::Director::getInstance().getTotalFrames(); }
    unsigned long lastUpdatedFrame = ~0ul;
};

// The shared provider for a case: records each report as the digit Java sent it with, and
// where it arrived.
class RecordingProvider : public VideoAdUtil {
  public:
    RecordingProvider() : previous_(peekInstance()) { share(); }
    ~RecordingProvider() override { _sharedVideoAdUtil = previous_; }

    void reportVideoAdAvailable() override { note('0'); }
    void didVideoAdShowFinish(bool watched) override { note(watched ? '1' : '2'); }
    void reportVideoAdClosed() override { note('3'); }

    std::string received;
    std::set<unsigned long> framesWithReports;
    int offMainThread = 0;
    int afterTheSceneUpdate = 0;
    FrameMarker* marker = nullptr;
    std::thread::id mainThread = std::this_thread::get_id();

  private:
    void note(char kind) {
        received.push_back(kind);
        framesWithReports.insert(pe::Director::getInstance().getTotalFrames());
        offMainThread += std::this_thread::get_id() != mainThread ? 1 : 0;
        if (marker != nullptr &&
            marker->lastUpdatedFrame == pe::Director::getInstance().getTotalFrames()) {
            ++afterTheSceneUpdate;  // this frame's scene update already ran
        }
    }
    VideoAdUtil* previous_;
};

struct Reporting {
    const char* name;
    bool serialised;  // Java sends under one lock: its written order is the order sent
};

void PrintTo(const Reporting& r, std::ostream* os) {
    *os << r.name;
}

class VideoAdReportQueueJvmTest : public ::testing::TestWithParam<Reporting> {
  protected:
    void TearDown() override { pe::tearDownEngine(); }
    LogCapture log_;  // the delivered reports' log lines stay off stderr
};

TEST_P(VideoAdReportQueueJvmTest, ReportsFromManyJavaThreadsArriveOnTheGameThreadInOrder) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 400;
    RecordingProvider provider;
    pe::Director& director = pe::Director::getInstance();
    auto scene = pe::Scene::create();
    provider.marker = scene->addChild(std::make_unique<FrameMarker>());
    provider.marker->scheduleUpdate();
    director.runWithScene(std::move(scene));
    VideoAdReportQueue::deliverEveryFrame();

    JNIEnv* e = jvmtest::env();
    jclass video = jvmtest::appClass(kVideoClass);
    jmethodID start = e->GetStaticMethodID(video, "startReporting", "(IIJZ)V");
    jmethodID done = e->GetStaticMethodID(video, "reportingDone", "()Z");
    jmethodID finish = e->GetStaticMethodID(video, "finishReporting", "()[B");
    jmethodID frameRan = e->GetStaticMethodID(video, "frameRan", "()V");
    e->CallStaticVoidMethod(video, start, kThreads, kPerThread, static_cast<jlong>(20270101),
                            static_cast<jboolean>(GetParam().serialised));
    ASSERT_FALSE(jvmtest::failOnException(e, "startReporting"));
    int frames = 0;
    while (e->CallStaticBooleanMethod(video, done) == JNI_FALSE) {
        director.mainLoop(1.0f / 120.0f);
        ++frames;
        e->CallStaticVoidMethod(video, frameRan);
    }
    const std::string sent =
        jvmtest::bytesText(e, static_cast<jbyteArray>(e->CallStaticObjectMethod(video, finish)));
    director.mainLoop(1.0f / 120.0f);  // the last reports sent before the threads ended

    ASSERT_EQ(sent.size(), static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_EQ(provider.offMainThread, 0);
    EXPECT_EQ(provider.afterTheSceneUpdate, 0);
    EXPECT_EQ(VideoAdReportQueue::getInstance().getPendingCount(), 0u);
    // The threads wait for a frame after every 16 reports: the reports were delivered over
    // many frames while Java was still sending.
    EXPECT_GE(provider.framesWithReports.size(), 10u);
    if (GetParam().serialised) {
        EXPECT_EQ(provider.received.size(), sent.size()) << "reports lost or repeated";
        const auto differ = std::mismatch(sent.begin(), sent.end(), provider.received.begin(),
                                          provider.received.end());
        EXPECT_EQ(differ.first, sent.end())
            << "reports reordered from report " << (differ.first - sent.begin());
    } else {
        // Sent unlocked: the order between threads is not defined, the reports are.
        std::string a = provider.received;
        std::string b = sent;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << "reports lost or repeated";
    }
    std::printf(
        "%s: %zu reports sent by %d Java threads while %d frames ran, delivered in %zu "
        "of them on the game thread, %s\n",
        GetParam().name, provider.received.size(), kThreads, frames,
        provider.framesWithReports.size(),
        GetParam().serialised ? "in the order sent" : "every one once");
}

INSTANTIATE_TEST_SUITE_P(Threads, VideoAdReportQueueJvmTest,
                         ::testing::Values(Reporting{"Serialised", true},
                                           Reporting{"Unlocked", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Reports sent while the game is paused are still delivered; while it is stopped (in the
// background) they wait for the first frame after it comes back.
TEST(VideoAdReportQueueFrames, DeliveredWhilePausedAndAfterTheBackground) {
    LogCapture log;
    RecordingProvider provider;
    pe::Director& director = pe::Director::getInstance();
    director.runWithScene(pe::Scene::create());
    VideoAdReportQueue::deliverEveryFrame();
    director.pause();
    jvmtest::callStatic(kVideoClass, "playBecomesAvailable");
    director.mainLoop(1.0f / 120.0f);
    EXPECT_EQ(provider.received, "0");
    director.resume();
    director.stopAnimation();
    jvmtest::callStatic(kVideoClass, "playVideo", true);
    director.mainLoop(1.0f / 120.0f);
    EXPECT_EQ(provider.received, "0");
    director.startAnimation();
    director.mainLoop(1.0f / 120.0f);
    EXPECT_EQ(provider.received, "013");
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"reportVideoAdAvailable", "didVideoAdShowFinish",
                                        "reportVideoAdClosed"}));
    pe::tearDownEngine();
}

}  // namespace
