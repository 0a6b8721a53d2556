/*
 * Turns each platform operation into a call of a static Java method. The overrides all end in
 * call(), some through callVoid or callVoidInt; it fetches the thread's environment, the bound
 * class and the method ID, then hands the three to a lambda. The lambda makes the JNI call with
 * its own arguments, while lookup, logging and exception clean-up stay in call().
 */
#include "Classes/Native/JniNativeBackend.h"

#include "Classes/Native/JniBridgeClasses.h"
#include "Classes/Native/JniBridgeMethods.h"
#include "Classes/Native/JniEnvironment.h"

namespace NativeExt {

using namespace JniBridgeMethods;

namespace {
// Deletes a local reference when the call is done.
class LocalRef {
  public:
    // Takes over ref, which may be null. A thread attached by native code has no Java frame whose
    // return would free local references, so without this they would pile up until it detaches.
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_ != nullptr) {
            env_->DeleteLocalRef(ref_);
        }
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return ref_; }

  private:
    JNIEnv* env_;
    jobject ref_;
};
}  // namespace

JniNativeBackend::JniNativeBackend(const JniStaticClass& javaClass) : javaClass_(javaClass) {}

JniNativeBackend::JniNativeBackend() : JniNativeBackend(JniBridgeClasses::facade()) {}

// True means the method was invoked, even if it then threw; false means a lookup came back null
// and invoke never ran. An exception left pending would break the thread's next JNI call.
bool JniNativeBackend::call(const JniMethod& method, const Invocation& invoke) const {
    JNIEnv* env = JniEnvironment::getEnv();
    if (env == nullptr) {
        return false;
    }
    jclass cls = javaClass_.getClass();
    if (cls == nullptr) {
        JniEnvironment::logDebug("Failed to find class of " + javaClass_.getClassPath());
        return false;
    }
    // Null also for a method outside the list javaClass_ was built with, so a new constant must be
    // added to kFacadeMethods as well.
    jmethodID id = javaClass_.getMethod(method);
    if (id == nullptr) {
        JniEnvironment::logDebug(std::string("Failed to find static method id of ") + method.name);
        return false;
    }
    invoke(env, cls, id);
    JniEnvironment::clearException(env, method.name);
    return true;
}

void JniNativeBackend::callVoid(const JniMethod& method) const {
    call(method, [](JNIEnv* env, jclass cls, jmethodID id) { env->CallStaticVoidMethod(cls, id); });
}

void JniNativeBackend::callVoidInt(const JniMethod& method, int value) const {
    call(method, [value](JNIEnv* env, jclass cls, jmethodID id) {
        // The JNI call is variadic, so nothing checks the argument against the signature: it has
        // to be a jint for "(I)V".
        env->CallStaticVoidMethod(cls, id, static_cast<jint>(value));
    });
}

void JniNativeBackend::vibrate() {
    callVoid(kVibrate);
}

void JniNativeBackend::launchTwitter(const std::string& text) {
    call(kLaunchTwitter, [&text](JNIEnv* env, jclass cls, jmethodID id) {
        LocalRef jtext(env, JniEnvironment::newString(env, text));
        env->CallStaticVoidMethod(cls, id, jtext.get());
    });
}

void JniNativeBackend::launchTwitterWithImage(const std::string& text, const std::string& path) {
    call(kLaunchTwitterWithImage, [&](JNIEnv* env, jclass cls, jmethodID id) {
        LocalRef jtext(env, JniEnvironment::newString(env, text));
        LocalRef jpath(env, JniEnvironment::newString(env, path));
        env->CallStaticVoidMethod(cls, id, jtext.get(), jpath.get());
    });
}

void JniNativeBackend::launchReview() {
    callVoid(kLaunchReview);
}
void JniNativeBackend::launchReviewPopup() {
    callVoid(kLaunchReviewPopup);
}

// The answer leaves the lambda through a captured reference, valid because call() runs it before
// returning. call() reports true even after a Java exception, so the lambda itself has to discard
// the meaningless value.
bool JniNativeBackend::getCanAdRectSplashShow() {
    bool result = false;
    const bool called =
        call(kGetCanAdRectSplashShow, [&result](JNIEnv* env, jclass cls, jmethodID id) {
            result = env->CallStaticBooleanMethod(cls, id) != JNI_FALSE;
            // A throwing query answers false.
            if (env->ExceptionCheck()) {
                result = false;
            }
        });
    return called && result;
}

void JniNativeBackend::showIconAd(int mode) {
    callVoidInt(kShowIconAd, mode);
}
void JniNativeBackend::shiftSplashRectAd(int y) {
    callVoidInt(kShiftSplashRectAd, y);
}
void JniNativeBackend::showAdSplash(int kind) {
    callVoidInt(kShowAdSplash, kind);
}
void JniNativeBackend::leaderBoard() {
    callVoid(kShowAllLeaderBoard);
}
void JniNativeBackend::leaderBoardAndroid(int stage) {
    callVoidInt(kShowLeaderBoard, stage);
}

// Score goes first, then stage. Both are ints in "(II)V", so swapping them would still compile and
// still find the method.
void JniNativeBackend::reportScoreAndroid(int score, int stage) {
    call(kReportScore, [score, stage](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id, static_cast<jint>(score), static_cast<jint>(stage));
    });
}

void JniNativeBackend::reportAchievementAndroid(int stage) {
    callVoidInt(kReportAchievement, stage);
}
void JniNativeBackend::sendStartTracking(int stage) {
    callVoidInt(kSendStartTracking, stage);
}
void JniNativeBackend::sendClearTracking(int stage) {
    callVoidInt(kSendClearTracking, stage);
}

}  // namespace NativeExt
