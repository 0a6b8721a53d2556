package jp.quenlor.Plovantis;

// Test double of the app's bridge class: every static method the native facade calls, with
// the exact signature, recording its arguments. String arguments are also recorded with
// their UTF-16 length, so a wrong conversion (modified UTF-8) shows.
public final class Plovantis {
    private static boolean canAdRect = false;
    private static boolean throwNext = false;

    private Plovantis() {}

    // What the app's activity does first (SDL's activity loads its libraries the same way):
    // the library is bound to this class's loader, and its JNI_OnLoad runs here.
    public static void loadNativeLibrary(String path) { System.load(path); }

    public static byte[] drainCalls() { return CallLog.drain(); }
    public static void setCanAdRectSplashShow(boolean value) { canAdRect = value; }
    // The next call throws, as a broken Java side would.
    public static void throwOnNextCall() { throwNext = true; }

    private static void record(String method, Object... args) {
        CallLog.record(method, args);
        if (throwNext) {
            throwNext = false;
            throw new IllegalStateException("thrown by the test double");
        }
    }

    public static void vibrate() { record("vibrate"); }
    public static void launchTwitter(String text) { record("launchTwitter", text, text.length()); }
    public static void launchTwitterWithImage(String text, String path) {
        record("launchTwitterWithImage", text, text.length(), path);
    }
    public static void launchReview() { record("launchReview"); }
    public static void launchReviewPopup() { record("launchReviewPopup"); }
    public static boolean getCanAdRectSplashShow() {
        record("getCanAdRectSplashShow");
        return canAdRect;
    }
    public static void showIconAd(int mode) { record("showIconAd", mode); }
    public static void shiftSplashRectAd(int y) { record("shiftSplashRectAd", y); }
    public static void showAdSplash(int kind) { record("showAdSplash", kind); }
    public static void showAllLeaderBoard() { record("showAllLeaderBoard"); }
    public static void showLeaderBoard(int stage) { record("showLeaderBoard", stage); }
    public static void reportScore(int score, int stage) { record("reportScore", score, stage); }
    public static void reportAchievement(int stage) { record("reportAchievement", stage); }
    public static void sendStartTracking(int stage) { record("sendStartTracking", stage); }
    public static void sendClearTracking(int stage) { record("sendClearTracking", stage); }
}
