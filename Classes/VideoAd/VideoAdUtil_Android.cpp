/*
 * Asks the Java video class to show a video or say whether one is available. Both requests go
 * through one helper that turns every JNI failure into false, so callers see a failed call and a
 * Java refusal alike.
 */
#include "Classes/VideoAd/VideoAdUtil_Android.h"

#include <jni.h>

#include "Classes/Native/JniBridgeClasses.h"
#include "Classes/Native/JniBridgeMethods.h"
#include "Classes/Native/JniEnvironment.h"
#include "Classes/Native/JniStaticClass.h"
#include "Engine/Base/Log.h"

namespace {
// The source tag of the failure log, kept as the Android build has always printed it.
constexpr const char* kSourceTag = "jni/../../../Classes/VideoAd/VideoAdUtil_Jni";
constexpr int kShowAdVideoLine = 35;
constexpr int kIsVideoAvailableLine = 58;
}  // namespace

VideoAdUtil_Android::VideoAdUtil_Android(const JniStaticClass& javaClass) : javaClass_(javaClass) {}

VideoAdUtil_Android::VideoAdUtil_Android() : VideoAdUtil_Android(JniBridgeClasses::video()) {}

bool VideoAdUtil_Android::callBoolean(const JniMethod& method, int line) const {
    JNIEnv* env = JniEnvironment::getEnv();
    jclass cls = javaClass_.getClass();
    // A null class skips the lookup and leaves id null, so the test below covers a missing class
    // too.
    jmethodID id = cls != nullptr ? javaClass_.getMethod(method) : nullptr;
    if (env == nullptr || id == nullptr) {
        platformLog("%s %d: error to get methodInfo", kSourceTag, line);
        return false;
    }
    bool result = env->CallStaticBooleanMethod(cls, id) != JNI_FALSE;
    // After a Java exception the returned value means nothing, and the exception must be cleared
    // before further ordinary JNI calls.
    if (JniEnvironment::clearException(env, method.name)) {
        result = false;
    }
    return result;
}

bool VideoAdUtil_Android::showAdVideo(VideoAdDelegate* delegate) {
    // The delegate stays current even when the call below returns false.
    beginRequest(delegate);
    return callBoolean(JniBridgeMethods::kShowAdVideo, kShowAdVideoLine);
}

bool VideoAdUtil_Android::getIsVideoAvailable() {
    return callBoolean(JniBridgeMethods::kGetIsVideoAvailable, kIsVideoAvailableLine);
}
