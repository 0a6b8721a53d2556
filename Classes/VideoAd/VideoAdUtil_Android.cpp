/*
 * Asks the Java class for a video through JNI, looking up class and method afresh on each call. A
 * missing environment, class or method and a thrown exception all come back as false.
 */
#include "Classes/VideoAd/VideoAdUtil_Android.h"

#include <jni.h>

#include "Classes/Native/JniEnvironment.h"
#include "Engine/Base/Log.h"

namespace {
// The source tag of the failure log, kept as the Android build has always printed it.
constexpr const char* kSourceTag = "jni/../../../Classes/VideoAd/VideoAdUtil_Jni";
constexpr int kShowAdVideoLine = 35;
constexpr int kIsVideoAvailableLine = 58;
}  // namespace

VideoAdUtil_Android::VideoAdUtil_Android(std::string classPath)
    : classPath_(std::move(classPath)) {}

bool VideoAdUtil_Android::callBoolean(const char* method, int line) const {
    JNIEnv* env = JniEnvironment::getEnv();
    jclass cls = env != nullptr ? env->FindClass(classPath_.c_str()) : nullptr;
    jmethodID id = nullptr;
    if (cls != nullptr) {
        id = env->GetStaticMethodID(cls, method, "()Z");
    }
    if (id == nullptr) {
        // A failed lookup leaves a Java exception pending, and it must be cleared before further
        // JNI calls are made.
        if (env != nullptr) {
            env->ExceptionClear();
        }
        if (cls != nullptr) {
            env->DeleteLocalRef(cls);
        }
        platformLog("%s %d: error to get methodInfo", kSourceTag, line);
        return false;
    }
    bool result = env->CallStaticBooleanMethod(cls, id) != JNI_FALSE;
    // After an exception the returned value means nothing, so it is replaced by false.
    if (JniEnvironment::clearException(env, method)) {
        result = false;
    }
    env->DeleteLocalRef(cls);
    return result;
}

bool VideoAdUtil_Android::showAdVideo(VideoAdDelegate* delegate) {
    // Done before the Java call, so that a report arriving during it already finds the new
    // delegate.
    beginRequest(delegate);
    return callBoolean("showAdVideo", kShowAdVideoLine);
}

bool VideoAdUtil_Android::getIsVideoAvailable() {
    return callBoolean("getIsVideoAvailable", kIsVideoAvailableLine);
}
