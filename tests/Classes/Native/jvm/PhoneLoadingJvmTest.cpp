// The game library as a phone loads it: the app's classes in their own class loader, the
// library loaded by System.load from the app's class, JNI_OnLoad binding the classes.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "Classes/Native/JniBridgeClasses.h"
#include "Classes/Native/JniBridgeMethods.h"
#include "Classes/Native/JniEnvironment.h"
#include "Classes/VideoAd/VideoAdJni.h"
#include "Classes/VideoAd/VideoAdReportQueue.h"
#include "JvmTestSupport.h"

namespace {

bool hostAnswer(const char* method, const char* signature, jobject argument) {
    JNIEnv* e = jvmtest::env();
    jmethodID id = e->GetStaticMethodID(jvmtest::hostClass(), method, signature);
    const bool answer = e->CallStaticBooleanMethod(jvmtest::hostClass(), id, argument) != JNI_FALSE;
    jvmtest::failOnException(e, method);
    return answer;
}

TEST(PhoneLoading, TheAppClassesAreOnlyInTheirOwnClassLoader) {
    JNIEnv* e = jvmtest::env();
    for (const char* path : {JniBridgeMethods::kFacadeClass, JniBridgeMethods::kVideoClass}) {
        SCOPED_TRACE(path);
        // FindClass from this native thread uses the system class loader: not there.
        jclass byName = e->FindClass(path);
        EXPECT_EQ(byName, nullptr);
        e->ExceptionClear();
        std::string binary = path;
        for (char& c : binary) {
            c = c == '/' ? '.' : c;
        }
        jstring name = e->NewStringUTF(binary.c_str());
        EXPECT_FALSE(hostAnswer("systemLoaderSees", "(Ljava/lang/String;)Z", name));
        e->DeleteLocalRef(name);
        jclass app = jvmtest::appClass(path);
        ASSERT_NE(app, nullptr);
        EXPECT_TRUE(hostAnswer("loadedByTheAppLoader", "(Ljava/lang/Class;)Z", app));
    }
}

// The test never handed the VM over nor bound a class: JNI_OnLoad did, inside System.load.
TEST(PhoneLoading, SystemLoadRanJniOnLoadWhichBoundBothClasses) {
    JNIEnv* e = jvmtest::env();
    EXPECT_EQ(JniEnvironment::getJavaVM(), jvmtest::javaVM());
    const JniStaticClass* bound[] = {&JniBridgeClasses::facade(), &JniBridgeClasses::video()};
    for (const JniStaticClass* c : bound) {
        SCOPED_TRACE(c->getClassPath());
        ASSERT_NE(c->getClass(), nullptr);
        EXPECT_EQ(e->GetObjectRefType(c->getClass()), JNIGlobalRefType);
        EXPECT_TRUE(e->IsSameObject(c->getClass(), jvmtest::appClass(c->getClassPath().c_str())));
    }
    for (const JniMethod& m : JniBridgeMethods::kFacadeMethods) {
        EXPECT_NE(JniBridgeClasses::facade().getMethod(m), nullptr) << m.name;
    }
    for (const JniMethod& m : JniBridgeMethods::kVideoMethods) {
        EXPECT_NE(JniBridgeClasses::video().getMethod(m), nullptr) << m.name;
    }
}

// The Java natives reach the exports of the loaded library by their names (no RegisterNatives
// anywhere): a report from Java lands in the library's queue.
TEST(PhoneLoading, JavaFindsTheExportedReportsOfTheLoadedLibraryByName) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(
                         &Java_jp_quenlor_Plovantis_VideoAdActivity_reportVideoAdClosed),
                     &info),
              0);
    const std::string file = info.dli_fname != nullptr ? info.dli_fname : "";
    EXPECT_NE(file.find("libplovantis_game.so"), std::string::npos) << file;
    VideoAdReportQueue& queue = VideoAdReportQueue::getInstance();
    queue.deliver();
    ASSERT_EQ(queue.getPendingCount(), 0u);
    jvmtest::callStatic(JniBridgeMethods::kVideoClass, "playVideo", true);
    EXPECT_EQ(queue.getPendingCount(), 2u);  // finished, closed
    queue.deliver();
}

}  // namespace
