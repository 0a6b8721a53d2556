#pragma once

#include <jni.h>

#include <functional>
#include <string>

#include "Classes/Native/NativeBackend.h"

namespace NativeExt {

// The platform calls on Android: each one a static method of the app's Java class, called
// through JNI from the calling thread (attached if needed). A missing class or method is
// logged and the call dropped (queries answer false); no Java exception is left pending.
class JniNativeBackend : public NativeBackend {
  public:
    static constexpr const char* kClassPath = "jp/quenlor/Plovantis/Plovantis";

    // classPath: the Java class of the static methods (another one only in tests).
    explicit JniNativeBackend(std::string classPath = kClassPath);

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
    bool call(const char* method, const char* signature, const Invocation& invoke) const;
    void callVoid(const char* method) const;
    void callVoidInt(const char* method, int value) const;

    std::string classPath_;
};

}  // namespace NativeExt
