/*
 * Exercises the Android video provider against a Java double inside a JVM, in both directions.
 * Queries go from C++ to Java and return its answer at once. Reports travel the other way: the
 * double's play methods call the exported functions, which only queue, and the provider logs a
 * report and tells its delegate once the queue is delivered. No frames run here, so the tests
 * deliver by hand. The double's settings, its call record and the queue outlive a single test,
 * which is why the fixture resets them first.
 */
#include "Classes/VideoAd/VideoAdUtil_Android.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Native/JniBridgeMethods.h"
#include "Classes/Native/JniStaticClass.h"
#include "Classes/VideoAd/VideoAdReportQueue.h"
#include "JvmTestSupport.h"
#include "tests/Classes/VideoAd/RecordingVideoAdDelegate.h"
#include "tests/support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;
using jvmtest::Record;

constexpr const char* kVideoClass = "jp/quenlor/Plovantis/VideoAdActivity";

// What the game thread does at the start of a frame: the queued Java reports are delivered.
void deliverReports() {
    VideoAdReportQueue::getInstance().deliver();
}

// The Android provider as the shared instance, talking to the Java double; the double's play
// methods call back through the exported report functions.
class VideoAdJvmTest : public ::testing::Test {
  protected:
    // The order matters: the provider is shared first, so a report still queued from an earlier
    // test goes to this one, which has no delegate yet. Draining then drops calls recorded
    // earlier, so a later drainCalls lists just the test's own.
    void SetUp() override {
        provider_.share();
        jvmtest::callStatic(kVideoClass, "configure", false, false);
        jvmtest::drainCalls(kVideoClass);
        deliverReports();
    }
    void TearDown() override {
        EXPECT_FALSE(jvmtest::env()->ExceptionCheck()) << "a Java exception was left pending";
    }

    VideoAdUtil_Android provider_;
    LogCapture log_;
};

// The first configure flag is the availability answer, the second the answer to showAdVideo: after
// (true, false) a video is available but showing it is refused. Only the two queries and two show
// requests are recorded, in call order; configure itself leaves no record.
TEST_F(VideoAdJvmTest, QueriesReturnWhatJavaAnswers) {
    EXPECT_EQ(VideoAdUtil::getInstance(), &provider_);
    EXPECT_FALSE(provider_.getIsVideoAvailable());
    jvmtest::callStatic(kVideoClass, "configure", true, true);
    EXPECT_TRUE(provider_.getIsVideoAvailable());
    RecordingVideoAdDelegate delegate;
    EXPECT_TRUE(provider_.showAdVideo(&delegate));
    EXPECT_EQ(provider_.getDelegate(), &delegate);
    jvmtest::callStatic(kVideoClass, "configure", true, false);
    EXPECT_FALSE(provider_.showAdVideo(&delegate));
    EXPECT_EQ(
        jvmtest::drainCalls(kVideoClass),
        (std::vector<Record>{
            {"getIsVideoAvailable"}, {"getIsVideoAvailable"}, {"showAdVideo"}, {"showAdVideo"}}));
    EXPECT_TRUE(delegate.calls().empty());
}

struct Playback {
    const char* name;
    const char* method;  // the double's play method
    // Passed only when hasArgument is true; otherwise it is a filler, since playBecomesAvailable
    // is called without arguments.
    bool argument;
    bool hasArgument;
    Calls delegateCalls;
    Calls logged;  // the native reports' log lines
};

// Found by GoogleTest through the argument's type, so a failure shows the case name instead of raw
// bytes.
void PrintTo(const Playback& p, std::ostream* os) {
    *os << p.name;
}

class VideoAdCallbackTest : public VideoAdJvmTest,
                            public ::testing::WithParamInterface<Playback> {};

TEST_P(VideoAdCallbackTest, JavaReportsReachTheDelegateThroughTheExportedFunctions) {
    const Playback& p = GetParam();
    RecordingVideoAdDelegate delegate;
    jvmtest::callStatic(kVideoClass, "configure", true, true);
    // Registers the delegate; without this step the reports would only be logged.
    ASSERT_TRUE(VideoAdUtil::getInstance()->showAdVideo(&delegate));
    // Drops lines logged during the setup, so the comparison below sees the reports' lines alone.
    log_.clear();
    if (p.hasArgument) {
        jvmtest::callStatic(kVideoClass, p.method, p.argument);
    } else {
        jvmtest::callStatic(kVideoClass, p.method);
    }
    // Queued on the way in: nothing reaches the delegate until the game thread delivers.
    EXPECT_TRUE(delegate.calls().empty());
    EXPECT_TRUE(log_.texts().empty());
    deliverReports();
    EXPECT_EQ(delegate.calls(), p.delegateCalls);
    EXPECT_EQ(log_.texts(), p.logged);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, VideoAdCallbackTest,
    ::testing::Values(
        Playback{"Watched",
                 "playVideo",
                 true,
                 true,
                 {"succeeded", "closed"},
                 {"didVideoAdShowFinish", "reportVideoAdClosed"}},
        // A skipped video (finished with false) takes the closed path and grants nothing.
        Playback{"Skipped",
                 "playVideo",
                 false,
                 true,
                 {"closed"},
                 {"didVideoAdShowFinish", "reportVideoAdClosed"}},
        Playback{"BecomesAvailable",
                 "playBecomesAvailable",
                 false,
                 false,
                 {"available"},
                 {"reportVideoAdAvailable"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// No showAdVideo call comes first, so the provider has no delegate; the same three log lines must
// still appear, in the order sent.
TEST_F(VideoAdJvmTest, ReportsWithoutDelegateOnlyLog) {
    jvmtest::callStatic(kVideoClass, "playBecomesAvailable");
    jvmtest::callStatic(kVideoClass, "playVideo", true);
    deliverReports();
    EXPECT_EQ(log_.texts(),
              (Calls{"reportVideoAdAvailable", "didVideoAdShowFinish", "reportVideoAdClosed"}));
}

// The continue offer is cancelled after an early close; a late availability report must not
// reach the freed screen (AddressSanitizer would stop here).
TEST_F(VideoAdJvmTest, DestroyedDelegateGetsNoLateReport) {
    jvmtest::callStatic(kVideoClass, "configure", true, true);
    auto delegate = std::make_unique<RecordingVideoAdDelegate>();
    ASSERT_TRUE(provider_.showAdVideo(delegate.get()));
    jvmtest::callStatic(kVideoClass, "playVideo", false);
    deliverReports();
    EXPECT_EQ(delegate->calls(), (Calls{"closed"}));
    delegate.reset();
    // Destroying the delegate must clear the provider's pointer to it, as nothing else here does.
    EXPECT_EQ(provider_.getDelegate(), nullptr);
    jvmtest::callStatic(kVideoClass, "playBecomesAvailable");
    deliverReports();
    // Shows that the late report did arrive, so the test cannot pass merely because it was lost.
    EXPECT_TRUE(log_.contains("reportVideoAdAvailable"));
}

struct MissingCase {
    const char* name;
    const char* classPath;
    bool fromAppLoader;  // bound to the app loader's class, else looked up by name
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoAdMissingTest : public VideoAdJvmTest,
                           public ::testing::WithParamInterface<MissingCase> {};

// A failed JNI lookup leaves a Java exception pending, and most JNI calls are not allowed until it
// is cleared, hence a check after each call. The expected log has one line per call: 35 for
// showAdVideo, then 58 for getIsVideoAvailable.
TEST_P(VideoAdMissingTest, LoggedWithTheSourceTagAndLineAndAnswersFalse) {
    JniStaticClass javaClass(GetParam().classPath, JniBridgeMethods::kVideoMethods);
    if (GetParam().fromAppLoader) {
        javaClass.bind(jvmtest::env(), jvmtest::appClass(GetParam().classPath));
        // Proves the class itself was found, so the failure that follows comes from the method
        // lookup.
        ASSERT_NE(javaClass.getClass(), nullptr);
    } else {
        javaClass.bindByName(jvmtest::env());
    }
    VideoAdUtil_Android broken(javaClass);
    RecordingVideoAdDelegate delegate;
    EXPECT_FALSE(broken.showAdVideo(&delegate));
    EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
    EXPECT_FALSE(broken.getIsVideoAvailable());
    EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
    EXPECT_EQ(log_.texts(),
              (Calls{"jni/../../../Classes/VideoAd/VideoAdUtil_Jni 35: error to get methodInfo",
                     "jni/../../../Classes/VideoAd/VideoAdUtil_Jni 58: error to get methodInfo"}));
    EXPECT_TRUE(delegate.calls().empty());
    // Comes after the last call through the provider built on this class.
    javaClass.release(jvmtest::env());
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, VideoAdMissingTest,
    ::testing::Values(MissingCase{"MissingClass", "jp/quenlor/Plovantis/NoSuchClass", false},
                      // The real class, but by name from a thread whose loader cannot see it.
                      MissingCase{"ClassOutsideTheLoader", kVideoClass, false},
                      MissingCase{"MissingMethod", "jp/quenlor/Plovantis/CallLog", true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A JNIEnv belongs to one thread, so the provider has to attach the worker before it can ask Java.
// The flag starts false, so true can only be Java's answer, and join makes it visible here before
// it is read.
TEST_F(VideoAdJvmTest, CallFromAThreadNotYetAttached) {
    jvmtest::callStatic(kVideoClass, "configure", true, false);
    bool available = false;
    std::thread worker([&] { available = provider_.getIsVideoAvailable(); });
    worker.join();
    EXPECT_TRUE(available);
    EXPECT_EQ(jvmtest::drainCalls(kVideoClass), std::vector<Record>{{"getIsVideoAvailable"}});
}

}  // namespace
