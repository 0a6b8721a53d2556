// Every Java method the native side calls (and every native method Java calls) exists in the
// Java classes with the exact JNI signature: in the doubles the other tests run against, and
// in the app's real classes under android/ (compiled against the stub jar).
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "Classes/Native/JniBridgeMethods.h"
#include "JvmTestSupport.h"

namespace {

std::vector<std::string> staticMethods(const char* classPath, const std::string& classPaths) {
    JNIEnv* e = jvmtest::env();
    std::string binary = classPath;
    std::replace(binary.begin(), binary.end(), '/', '.');
    jmethodID id =
        e->GetStaticMethodID(jvmtest::hostClass(), "staticMethods",
                             "(Ljava/lang/String;Ljava/lang/String;)[Ljava/lang/String;");
    jstring name = e->NewStringUTF(binary.c_str());
    jstring paths = e->NewStringUTF(classPaths.c_str());
    auto result =
        static_cast<jobjectArray>(e->CallStaticObjectMethod(jvmtest::hostClass(), id, name, paths));
    e->DeleteLocalRef(name);
    e->DeleteLocalRef(paths);
    if (jvmtest::failOnException(e, std::string("reading the methods of ") + classPath)) {
        return {};
    }
    return jvmtest::strings(e, result);
}

// "name signature" of each method, " native" for the ones Java calls into the library.
std::vector<std::string> expected(std::span<const JniMethod> methods, bool native) {
    std::vector<std::string> out;
    for (const JniMethod& m : methods) {
        out.push_back(std::string(m.name) + " " + m.signature + (native ? " native" : ""));
    }
    return out;
}

struct JavaSide {
    const char* name;
    std::string classPaths;  // empty: the app loader of the doubles
};

void PrintTo(const JavaSide& side, std::ostream* os) {
    *os << side.name;
}

class SignatureCheck : public ::testing::TestWithParam<JavaSide> {};

TEST_P(SignatureCheck, EveryMethodTheNativeSideUsesHasItsExactSignature) {
    struct Class {
        const char* path;
        std::vector<std::string> wanted;
    };
    std::vector<std::string> video = expected(JniBridgeMethods::kVideoMethods, false);
    const std::vector<std::string> natives = expected(JniBridgeMethods::kVideoNatives, true);
    video.insert(video.end(), natives.begin(), natives.end());
    const Class classes[] = {
        {JniBridgeMethods::kFacadeClass, expected(JniBridgeMethods::kFacadeMethods, false)},
        {JniBridgeMethods::kVideoClass, video}};
    for (const Class& c : classes) {
        const std::vector<std::string> declared = staticMethods(c.path, GetParam().classPaths);
        ASSERT_FALSE(declared.empty()) << c.path;
        for (const std::string& w : c.wanted) {
            EXPECT_NE(std::find(declared.begin(), declared.end(), w), declared.end())
                << c.path << " has no static " << w;
        }
        std::printf("%s %s: %zu native-side methods found among %zu static methods\n",
                    GetParam().name, c.path, c.wanted.size(), declared.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Java, SignatureCheck,
                         ::testing::Values(JavaSide{"TestDoubles", ""},
                                           JavaSide{"AndroidApp",
                                                    std::string(PLOVANTIS_ANDROID_CLASSES) + ":" +
                                                        PLOVANTIS_ANDROID_STUBS}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
