#pragma once

#include <jni.h>

#include <functional>
#include <string>

#include "Classes/Native/JniMethod.h"
#include "Classes/Native/JniStaticClass.h"
#include "Classes/Native/NativeBackend.h"

namespace NativeExt {

// The platform calls on Android: each one a static method of the app's Java class, called
// through JNI from the calling thread (attached if needed), through the class and method IDs
// bound when the library was loaded (JniBridgeClasses). A missing class or method is logged
// and the call dropped (queries answer false); no Java exception is left pending.
class JniNativeBackend : public NativeBackend {
  public:
    // javaClass: the bound Java class of the static methods (another one only in tests); it
    // must outlive the backend.
    explicit JniNativeBackend(const JniStaticClass& javaClass);
    JniNativeBackend();

    void vibrate() override;
    void launchTwitter(const std::string& text) override;
    void launchTwitterWithImage(const std::string& text, const std::string& path) override;
    void launchReview() override;
    void launchReviewPopup() override;
    bool getCanAdRectSplashShow() override;
    void showIconAd(int mode) override;
    void shiftSplashRectAd(int y) override;
    void showAdSplash(int kind) override;
    void leaderBoard() override;
    void leaderBoardAndroid(int stage) override;
    void reportScoreAndroid(int score, int stage) override;
    void reportAchievementAndroid(int stage) override;
    void sendStartTracking(int stage) override;
    void sendClearTracking(int stage) override;

  private:
    using Invocation = std::function<void(JNIEnv*, jclass, jmethodID)>;
    // Finds the class and the static method, then invokes; false if the call was dropped.
    bool call(const JniMethod& method, const Invocation& invoke) const;
    void callVoid(const JniMethod& method) const;
    void callVoidInt(const JniMethod& method, int value) const;

    const JniStaticClass& javaClass_;
};

}  // namespace NativeExt
