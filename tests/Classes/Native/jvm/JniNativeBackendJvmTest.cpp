/*
 * Drives the game's native calls through JniNativeBackend into a Java double on a real VM and
 * compares what the double recorded with what should have arrived. The fixture makes its own
 * backend the one NativeInterface uses; tests call the facade, take the records with drainCalls
 * and look at the captured log. The records and the double's settings live in a Java class shared
 * by the whole process, so the fixture starts from an empty record and a test that changes a
 * setting puts it back. The last two tests call a backend directly, built on a binding that lacks
 * the class or its methods.
 */
#include "Classes/Native/JniNativeBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Native/JniBridgeMethods.h"
#include "Classes/Native/JniEnvironment.h"
#include "Classes/Native/JniStaticClass.h"
#include "Classes/Native/NativeInterface.h"
#include "JvmTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using jvmtest::Record;
using NativeExt::JniNativeBackend;
using NativeExt::NativeInterface;

constexpr const char* kBridgeClass = "jp/quenlor/Plovantis/Plovantis";

// The facade on its Android backend, talking to the Java double.
class JniFacadeTest : public ::testing::Test {
  protected:
    // The drain throws away records left by earlier tests; without it they would show up in this
    // test's first comparison.
    void SetUp() override {
        previous_ = NativeInterface::setBackend(&backend_);
        jvmtest::drainCalls(kBridgeClass);
    }
    // The previous backend goes back first: backend_ dies with the fixture, and a failed ASSERT_NE
    // returns from here at once, which would leave the facade pointing at a dead object. A pending
    // Java exception is reported here because it would otherwise disturb the JNI calls of the next
    // test.
    void TearDown() override {
        NativeInterface::setBackend(previous_);
        JNIEnv* e = jvmtest::env();
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->ExceptionCheck()) << "a Java exception was left pending";
    }

    JniNativeBackend backend_;
    NativeExt::NativeBackend* previous_ = nullptr;
    LogCapture log_;
};

const std::string kJapaneseShare = "ステージ3で45％突破！！ #プロヴァンティス";  // 23 UTF-16 units
const std::string kPicturePath = "/data/user/0/jp.quenlor.Plovantis/files/スクショ 1.jpg";
const std::string kRunnerEmoji = "\xF0\x9F\x8F\x83 run";  // U+1F3C3: a surrogate pair, 6 units

// One facade call and the single record it must leave. Numbers are recorded as decimal text, and a
// shared text is followed by its length in UTF-16 units, so {"launchTwitter", text, "23"} checks
// both the characters and how Java counts them.
struct FacadeCall {
    const char* name;
    std::function<void()> call;
    Record expected;  // what the double recorded: Java method name, then arguments
};

// gtest finds this by argument-dependent lookup when it prints a parameter; without it the struct
// would be shown as raw bytes.
void PrintTo(const FacadeCall& c, std::ostream* os) {
    *os << c.name;
}

class JniFacadeCallTest : public JniFacadeTest, public ::testing::WithParamInterface<FacadeCall> {};

// The drained list is compared with a list of exactly one record, so a call that never arrives and
// a call that arrives twice both fail.
TEST_P(JniFacadeCallTest, CallsTheJavaMethodWithItsArguments) {
    GetParam().call();
    EXPECT_EQ(jvmtest::drainCalls(kBridgeClass), std::vector<Record>{GetParam().expected});
    // The streamed part is evaluated only when the check fails, that is when there is at least one
    // text, so front() is not reached on an empty list.
    EXPECT_TRUE(log_.texts().empty()) << log_.texts().front();
}

// The name of each case becomes the end of its test name, as in
// CallsTheJavaMethodWithItsArguments/vibrate, so names must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Facade, JniFacadeCallTest,
    ::testing::Values(
        FacadeCall{"vibrate", [] { NativeInterface::vibrate(); }, {"vibrate"}},
        FacadeCall{"launchTwitterJapanese",
                   [] { NativeInterface::launchTwitter(kJapaneseShare); },
                   {"launchTwitter", kJapaneseShare, "23"}},
        FacadeCall{"launchTwitterOutsideTheBmp",
                   [] { NativeInterface::launchTwitter(kRunnerEmoji); },
                   {"launchTwitter", kRunnerEmoji, "6"}},
        FacadeCall{"launchTwitterInvalidUtf8",
                   [] {
                       // 0xFF can't occur in UTF-8, so it becomes one U+FFFD (EF BF BD) and Java
                       // sees 3 units: a, U+FFFD, b. The literal is split because b is a hex digit
                       // and would be read as part of the escape.
                       NativeInterface::launchTwitter(
                           "a\xFF"
                           "b");
                   },
                   {"launchTwitter",
                    "a\xEF\xBF\xBD"
                    "b",
                    "3"}},
        // An overlong form and an encoded surrogate are no characters: each byte is one U+FFFD.
        FacadeCall{"launchTwitterOverlongUtf8",
                   [] {
                       // E0 80 AF would be a three-byte form of the slash, U+002F. Three replaced
                       // bytes plus a and b make 5 units.
                       NativeInterface::launchTwitter(
                           "a\xE0\x80\xAF"
                           "b");
                   },
                   {"launchTwitter",
                    "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                    "b",
                    "5"}},
        FacadeCall{"launchTwitterEncodedSurrogate",
                   [] {
                       // ED A0 80 would decode to the lone surrogate U+D800; its three bytes are
                       // replaced one by one, again 5 units.
                       NativeInterface::launchTwitter(
                           "a\xED\xA0\x80"
                           "b");
                   },
                   {"launchTwitter",
                    "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                    "b",
                    "5"}},
        FacadeCall{"launchTwitterEmpty",
                   [] { NativeInterface::launchTwitter(""); },
                   {"launchTwitter", "", "0"}},
        FacadeCall{"launchTwitterWithImage",
                   [] { NativeInterface::launchTwitterWithImage(kJapaneseShare, kPicturePath); },
                   {"launchTwitterWithImage", kJapaneseShare, "23", kPicturePath}},
        FacadeCall{"launchReview", [] { NativeInterface::launchReview(); }, {"launchReview"}},
        FacadeCall{"launchReviewPopup",
                   [] { NativeInterface::launchReviewPopup(); },
                   {"launchReviewPopup"}},
        FacadeCall{"getCanAdRectSplashShow",
                   [] { EXPECT_FALSE(NativeInterface::getCanAdRectSplashShow()); },
                   {"getCanAdRectSplashShow"}},
        FacadeCall{"showIconAd", [] { NativeInterface::showIconAd(5); }, {"showIconAd", "5"}},
        FacadeCall{"shiftSplashRectAd",
                   [] { NativeInterface::shiftSplashRectAd(45); },
                   {"shiftSplashRectAd", "45"}},
        FacadeCall{"showAdSplash", [] { NativeInterface::showAdSplash(1); }, {"showAdSplash", "1"}},
        FacadeCall{"leaderBoard", [] { NativeInterface::leaderBoard(); }, {"showAllLeaderBoard"}},
        FacadeCall{"leaderBoardAndroid",
                   [] { NativeInterface::leaderBoardAndroid(8); },
                   {"showLeaderBoard", "8"}},
        FacadeCall{"reportScoreAndroid",
                   [] { NativeInterface::reportScoreAndroid(1200, 3); },
                   {"reportScore", "1200", "3"}},
        FacadeCall{"reportScoreAndroidNegative",
                   [] { NativeInterface::reportScoreAndroid(-1, 0); },
                   {"reportScore", "-1", "0"}},
        FacadeCall{"reportAchievementAndroid",
                   [] { NativeInterface::reportAchievementAndroid(4); },
                   {"reportAchievement", "4"}},
        FacadeCall{"sendStartTracking",
                   [] { NativeInterface::sendStartTracking(7); },
                   {"sendStartTracking", "7"}},
        FacadeCall{"sendClearTracking",
                   [] { NativeInterface::sendClearTracking(2); },
                   {"sendClearTracking", "2"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The two records are the two queries; the setter calls leave none. The answer ends at false
// because the getCanAdRectSplashShow case above expects false from the double.
TEST_F(JniFacadeTest, BooleanResultComesFromJava) {
    jvmtest::callStatic(kBridgeClass, "setCanAdRectSplashShow", true);
    EXPECT_TRUE(NativeInterface::getCanAdRectSplashShow());
    jvmtest::callStatic(kBridgeClass, "setCanAdRectSplashShow", false);
    EXPECT_FALSE(NativeInterface::getCanAdRectSplashShow());
    EXPECT_EQ(jvmtest::drainCalls(kBridgeClass).size(), 2u);
}

// These three are answered on the native side: both queries give true, and no call leaves a record
// in the double.
TEST_F(JniFacadeTest, NativeAnswersDoNotReachJava) {
    EXPECT_TRUE(NativeInterface::getNeedToDisplayAd());
    EXPECT_TRUE(NativeInterface::getNeedSplashLayer());
    NativeInterface::launchUrl("https://example.org/");
    EXPECT_TRUE(jvmtest::drainCalls(kBridgeClass).empty());
}

// A Java method that throws leaves no exception behind; a throwing query answers false.
TEST_F(JniFacadeTest, JavaExceptionIsClearedAndLogged) {
    jvmtest::callStatic(kBridgeClass, "throwOnNextCall");
    NativeInterface::vibrate();
    EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
    EXPECT_TRUE(log_.contains("Java exception cleared after vibrate"));

    // The double is set to answer true first, so the false below can only come from the handling
    // of the exception.
    jvmtest::callStatic(kBridgeClass, "setCanAdRectSplashShow", true);
    jvmtest::callStatic(kBridgeClass, "throwOnNextCall");
    EXPECT_FALSE(NativeInterface::getCanAdRectSplashShow());
    EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
    jvmtest::callStatic(kBridgeClass, "setCanAdRectSplashShow", false);
}

// The threads the VM counts as live; a native thread attached and never detached stays among
// them after it has ended.
jint liveJavaThreads() {
    // Asks the VM's own ThreadMXBean for the count. FindClass works here because these are JDK
    // classes, which the system class loader sees, unlike the app's classes.
    JNIEnv* e = jvmtest::env();
    jclass factory = e->FindClass("java/lang/management/ManagementFactory");
    jclass beanClass = e->FindClass("java/lang/management/ThreadMXBean");
    if (factory == nullptr || beanClass == nullptr) {
        // A failed FindClass leaves an exception pending; it is cleared so that the failure
        // reported is this one and not the check in TearDown.
        e->ExceptionClear();
        ADD_FAILURE() << "no java.lang.management in the test VM";
        return -1;
    }
    jmethodID get =
        e->GetStaticMethodID(factory, "getThreadMXBean", "()Ljava/lang/management/ThreadMXBean;");
    jmethodID count = e->GetMethodID(beanClass, "getThreadCount", "()I");
    jobject bean = e->CallStaticObjectMethod(factory, get);
    const jint threads = e->CallIntMethod(bean, count);
    // The main thread doesn't return to Java between calls, so its local references stay until
    // they are deleted.
    e->DeleteLocalRef(bean);
    e->DeleteLocalRef(beanClass);
    e->DeleteLocalRef(factory);
    return threads;
}

// A thread the VM has never seen is attached for the call (and detached when it ends).
TEST_F(JniFacadeTest, CallFromAThreadNotYetAttached) {
    // The baseline for both rounds: a worker that stayed attached would raise the count by one,
    // and the second round shows that a fresh thread is attached and released again.
    const jint threadsBefore = liveJavaThreads();
    for (int round = 0; round < 2; ++round) {
        // The starting values are the opposite of what is expected below, so a result the worker
        // never wrote fails its check.
        jint before = JNI_OK;
        jint after = JNI_ERR;
        bool foundByName = true;
        std::thread worker([&] {
            JNIEnv* e = nullptr;
            // GetEnv only asks and does not attach, so this sees the thread as it was before its
            // first facade call.
            before = jvmtest::javaVM()->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4);
            NativeInterface::sendClearTracking(6);
            NativeInterface::launchTwitter(kJapaneseShare);
            // Still attached after both calls: the attachment lasts for the thread, not for a
            // single call. This also fills e for the FindClass below.
            after = jvmtest::javaVM()->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4);
            // On this thread FindClass sees the system class loader, as on a phone: only the
            // classes bound in JNI_OnLoad can reach the app.
            jclass looked = e->FindClass(kBridgeClass);
            foundByName = looked != nullptr;
            e->ExceptionClear();
        });
        // The join must come before the checks: the worker writes the locals above by reference,
        // and the thread count is meaningful only once it has ended.
        worker.join();
        EXPECT_EQ(before, JNI_EDETACHED);
        EXPECT_EQ(after, JNI_OK);
        EXPECT_FALSE(foundByName);
        EXPECT_EQ(jvmtest::drainCalls(kBridgeClass),
                  (std::vector<Record>{{"sendClearTracking", "6"},
                                       {"launchTwitter", kJapaneseShare, "23"}}));
        // Detached as it ended: the VM no longer counts it.
        EXPECT_EQ(liveJavaThreads(), threadsBefore) << "round " << round;
    }
}

// The VM pointer is process-wide, so it is put back before anything is checked. The log count of 2
// is one message for each call. Draining still works because jvmtest keeps its own VM pointer.
TEST_F(JniFacadeTest, NoJavaVmDropsTheCall) {
    JavaVM* vm = JniEnvironment::getJavaVM();
    JniEnvironment::setJavaVM(nullptr);
    NativeInterface::vibrate();
    EXPECT_FALSE(NativeInterface::getCanAdRectSplashShow());
    JniEnvironment::setJavaVM(vm);
    EXPECT_EQ(log_.count("Failed to get the environment using GetEnv()"), 2);
    EXPECT_TRUE(jvmtest::drainCalls(kBridgeClass).empty());
}

// Every operation with the Java method it calls, for the missing class and method cases.
struct Operation {
    const char* javaName;
    std::function<void(JniNativeBackend&)> call;
};

const Operation kOperations[] = {
    {"vibrate", [](JniNativeBackend& b) { b.vibrate(); }},
    {"launchTwitter", [](JniNativeBackend& b) { b.launchTwitter(kJapaneseShare); }},
    {"launchTwitterWithImage",
     [](JniNativeBackend& b) { b.launchTwitterWithImage(kJapaneseShare, kPicturePath); }},
    {"launchReview", [](JniNativeBackend& b) { b.launchReview(); }},
    {"launchReviewPopup", [](JniNativeBackend& b) { b.launchReviewPopup(); }},
    {"getCanAdRectSplashShow",
     [](JniNativeBackend& b) { EXPECT_FALSE(b.getCanAdRectSplashShow()); }},
    {"showIconAd", [](JniNativeBackend& b) { b.showIconAd(1); }},
    {"shiftSplashRectAd", [](JniNativeBackend& b) { b.shiftSplashRectAd(10); }},
    {"showAdSplash", [](JniNativeBackend& b) { b.showAdSplash(1); }},
    {"showAllLeaderBoard", [](JniNativeBackend& b) { b.leaderBoard(); }},
    {"showLeaderBoard", [](JniNativeBackend& b) { b.leaderBoardAndroid(1); }},
    {"reportScore", [](JniNativeBackend& b) { b.reportScoreAndroid(100, 1); }},
    {"reportAchievement", [](JniNativeBackend& b) { b.reportAchievementAndroid(1); }},
    {"sendStartTracking", [](JniNativeBackend& b) { b.sendStartTracking(1); }},
    {"sendClearTracking", [](JniNativeBackend& b) { b.sendClearTracking(1); }},
};

// Clearing the log before each operation makes the comparison exact: one line about the class,
// with no second line about the method, and no Java exception left from the lookup.
TEST_F(JniFacadeTest, MissingClassIsLoggedAndDropped) {
    JniStaticClass absent("jp/quenlor/Plovantis/NoSuchClass", JniBridgeMethods::kFacadeMethods);
    absent.bindByName(jvmtest::env());
    ASSERT_EQ(absent.getClass(), nullptr);
    JniNativeBackend missing(absent);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.javaName);
        log_.clear();
        op.call(missing);
        EXPECT_EQ(log_.texts(), std::vector<std::string>{
                                    "Failed to find class of jp/quenlor/Plovantis/NoSuchClass"});
        EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
    }
}

// Here the class is found and only the method lookup fails, so each operation must log one line
// with its own Java name. The final drain shows that nothing fell back to the real bridge class.
TEST_F(JniFacadeTest, MissingMethodIsLoggedAndDropped) {
    // A class of the doubles' package that has none of the bridge's methods.
    JniStaticClass callLog("jp/quenlor/Plovantis/CallLog", JniBridgeMethods::kFacadeMethods);
    callLog.bind(jvmtest::env(), jvmtest::appClass("jp/quenlor/Plovantis/CallLog"));
    ASSERT_NE(callLog.getClass(), nullptr);
    JniNativeBackend wrong(callLog);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.javaName);
        log_.clear();
        op.call(wrong);
        EXPECT_EQ(log_.texts(),
                  std::vector<std::string>{std::string("Failed to find static method id of ") +
                                           op.javaName});
        EXPECT_FALSE(jvmtest::env()->ExceptionCheck());
    }
    EXPECT_TRUE(jvmtest::drainCalls(kBridgeClass).empty());
    callLog.release(jvmtest::env());
}

}  // namespace
