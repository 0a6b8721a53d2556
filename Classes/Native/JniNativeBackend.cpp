/*
 * Carries out the platform calls by invoking static Java methods through JNI. The public methods
 * supply a Java method name, a signature and a lambda that makes the actual call, directly or
 * through callVoid() and callVoidInt(). call() does the shared work in a fixed order: environment,
 * class, method id, invocation, exception cleanup. The name and signature strings must match the
 * Java class exactly, since a mismatch shows up only at run time as a log line and a dropped call.
 */
#include "Classes/Native/JniNativeBackend.h"

#include "Classes/Native/JniEnvironment.h"

namespace NativeExt {

namespace {
// Deletes a local reference when the call is done.
class LocalRef {
  public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        // A null reference is skipped, so the holder can wrap the result of a creation that
        // failed.
        if (ref_ != nullptr) {
            env_->DeleteLocalRef(ref_);
        }
    }
    // A copy would delete the same local reference a second time.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return ref_; }

  private:
    JNIEnv* env_;
    jobject ref_;
};
}  // namespace

JniNativeBackend::JniNativeBackend(std::string classPath) : classPath_(std::move(classPath)) {}

bool JniNativeBackend::call(const char* method, const char* signature,
                            const Invocation& invoke) const {
    JNIEnv* env = JniEnvironment::getEnv();
    if (env == nullptr) {
        return false;
    }
    jclass cls = env->FindClass(classPath_.c_str());
    if (cls == nullptr) {
        // A failed lookup leaves a Java exception pending, and most JNI functions must not be
        // called until it is cleared.
        env->ExceptionClear();
        JniEnvironment::logDebug("Failed to find class of " + classPath_);
        return false;
    }
    // Released on each return below. A thread attached from native code does not return to Java
    // between calls, so undeleted local references would pile up until it detaches.
    LocalRef classRef(env, cls);
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (id == nullptr) {
        env->ExceptionClear();
        JniEnvironment::logDebug(std::string("Failed to find static method id of ") + method);
        return false;
    }
    invoke(env, cls, id);
    // A method that threw still counts as called: the exception is cleared and true is returned,
    // so a lambda that needs to know must check for itself.
    JniEnvironment::clearException(env, method);
    return true;
}

void JniNativeBackend::callVoid(const char* method) const {
    call(method, "()V",
         [](JNIEnv* env, jclass cls, jmethodID id) { env->CallStaticVoidMethod(cls, id); });
}

void JniNativeBackend::callVoidInt(const char* method, int value) const {
    call(method, "(I)V", [value](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id, static_cast<jint>(value));
    });
}

void JniNativeBackend::vibrate() {
    callVoid("vibrate");
}

void JniNativeBackend::launchTwitter(const std::string& text) {
    // Capturing by reference is sound because call() runs the lambda before it returns and does
    // not keep it.
    call("launchTwitter", "(Ljava/lang/String;)V", [&text](JNIEnv* env, jclass cls, jmethodID id) {
        LocalRef jtext(env, JniEnvironment::newString(env, text));
        env->CallStaticVoidMethod(cls, id, jtext.get());
    });
}

void JniNativeBackend::launchTwitterWithImage(const std::string& text, const std::string& path) {
    call("launchTwitterWithImage", "(Ljava/lang/String;Ljava/lang/String;)V",
         [&](JNIEnv* env, jclass cls, jmethodID id) {
             // Both strings are released when the lambda ends, before call() clears a possible
             // exception; DeleteLocalRef is permitted while one is pending.
             LocalRef jtext(env, JniEnvironment::newString(env, text));
             LocalRef jpath(env, JniEnvironment::newString(env, path));
             env->CallStaticVoidMethod(cls, id, jtext.get(), jpath.get());
         });
}

void JniNativeBackend::launchReview() {
    callVoid("launchReview");
}
void JniNativeBackend::launchReviewPopup() {
    callVoid("launchReviewPopup");
}

bool JniNativeBackend::getCanAdRectSplashShow() {
    bool result = false;
    const bool called =
        call("getCanAdRectSplashShow", "()Z", [&result](JNIEnv* env, jclass cls, jmethodID id) {
            result = env->CallStaticBooleanMethod(cls, id) != JNI_FALSE;
            // A throwing query answers false.
            if (env->ExceptionCheck()) {
                // The exception is left pending here on purpose of order: call() clears and logs
                // it right after the lambda.
                result = false;
            }
        });
    // A dropped call never ran the lambda, so a missing class or method also reads as no
    // advertisement available.
    return called && result;
}

void JniNativeBackend::showIconAd(int mode) {
    callVoidInt("showIconAd", mode);
}
void JniNativeBackend::shiftSplashRectAd(int y) {
    callVoidInt("shiftSplashRectAd", y);
}
void JniNativeBackend::showAdSplash(int kind) {
    callVoidInt("showAdSplash", kind);
}
void JniNativeBackend::leaderBoard() {
    // The Java name differs from the C++ one here, as it does for the single ranking, score and
    // achievement calls below.
    callVoid("showAllLeaderBoard");
}
void JniNativeBackend::leaderBoardAndroid(int stage) {
    callVoidInt("showLeaderBoard", stage);
}

void JniNativeBackend::reportScoreAndroid(int score, int stage) {
    // The Java method takes two ints, score first and then stage; swapping them would still match
    // the signature and go unnoticed.
    call("reportScore", "(II)V", [score, stage](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id, static_cast<jint>(score), static_cast<jint>(stage));
    });
}

void JniNativeBackend::reportAchievementAndroid(int stage) {
    callVoidInt("reportAchievement", stage);
}
void JniNativeBackend::sendStartTracking(int stage) {
    callVoidInt("sendStartTracking", stage);
}
void JniNativeBackend::sendClearTracking(int stage) {
    callVoidInt("sendClearTracking", stage);
}

}  // namespace NativeExt
