#pragma once

#include <string>

namespace NativeExt {

// What a platform provides behind NativeInterface: one operation per platform call, with the
// same arguments. Implementations: JniNativeBackend (Android), DesktopNativeBackend.
class NativeBackend {
  public:
    virtual ~NativeBackend() = default;

    virtual void vibrate() = 0;
    virtual void launchTwitter(const std::string& text) = 0;
    virtual void launchTwitterWithImage(const std::string& text, const std::string& path) = 0;
    virtual void launchReview() = 0;
    virtual void launchReviewPopup() = 0;
    virtual bool getCanAdRectSplashShow() = 0;
    virtual void showIconAd(int mode) = 0;
    virtual void shiftSplashRectAd(int y) = 0;
    virtual void showAdSplash(int kind) = 0;
    virtual void leaderBoard() = 0;
    virtual void leaderBoardAndroid(int stage) = 0;
    virtual void reportScoreAndroid(int score, int stage) = 0;
    virtual void reportAchievementAndroid(int stage) = 0;
    virtual void sendStartTracking(int stage) = 0;
    virtual void sendClearTracking(int stage) = 0;
};

}  // namespace NativeExt
