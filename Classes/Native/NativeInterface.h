#pragma once

#include <string>

namespace NativeExt {

class NativeBackend;

// Where the platform shows its icon advertisement (showIconAd's mode).
enum IconAdMode : int {
    kIconAdHidden = 0,
    kIconAdTitle = 1,
    kIconAdEnding = 2,
    kIconAdLoading = 3,
    kIconAdPause = 4,
    kIconAdEndingPrompt = 5,
};

// The game's door to the platform: sharing, store review, leaderboards, tracking and
// advertisements. Every call goes to the platform backend (the app's Java side on Android,
// desktop services elsewhere); the two ad queries and launchUrl are answered here.
// Call from the main thread only.
class NativeInterface {
  public:
    NativeInterface() = delete;

    static void vibrate();
    // text: UTF-8.
    static void launchTwitter(const std::string& text);
    // path: full path of a saved picture.
    static void launchTwitterWithImage(const std::string& text, const std::string& path);
    static void launchReview();
    static void launchReviewPopup();
    // False when the platform cannot show its rectangle advertisement (or is unreachable).
    static bool getCanAdRectSplashShow();
    // mode: an IconAdMode.
    static void showIconAd(int mode);
    // y: vertical shift of the rectangle advertisement, 0-45 design units.
    static void shiftSplashRectAd(int y);
    // kind: always 1 (an interstitial).
    static void showAdSplash(int kind);
    static void leaderBoard();
    static void leaderBoardAndroid(int stage);
    static void reportScoreAndroid(int score, int stage);
    static void reportAchievementAndroid(int stage);
    static void sendStartTracking(int stage);
    static void sendClearTracking(int stage);
    // Always true on every platform we ship.
    static bool getNeedToDisplayAd();
    static bool getNeedSplashLayer();
    // Does nothing.
    static void launchUrl(const std::string& url);

    // Replaces the platform backend and returns the previous one; nullptr restores the
    // platform's default. The backend is not owned and must outlive its installation.
    static NativeBackend* setBackend(NativeBackend* backend);
    static NativeBackend& getBackend();
};

}  // namespace NativeExt
