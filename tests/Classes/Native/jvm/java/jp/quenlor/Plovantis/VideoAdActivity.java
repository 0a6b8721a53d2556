package jp.quenlor.Plovantis;

// Test double of the app's rewarded-video class: the two queries the native side calls, and
// the three native reports it calls back, driven by the test through play methods.
public final class VideoAdActivity {
    private static boolean available = false;
    private static boolean showResult = false;

    private VideoAdActivity() {}

    public static native void reportVideoAdAvailable();
    public static native void didVideoAdShowFinish(boolean finished);
    public static native void reportVideoAdClosed();

    public static byte[] drainCalls() { return CallLog.drain(); }
    public static void configure(boolean isAvailable, boolean showAnswer) {
        available = isAvailable;
        showResult = showAnswer;
    }

    public static boolean showAdVideo() {
        CallLog.record("showAdVideo");
        return showResult;
    }
    public static boolean getIsVideoAvailable() {
        CallLog.record("getIsVideoAvailable");
        return available;
    }

    // What the ad network's listener does when a video loads, ends or is dismissed.
    public static void playBecomesAvailable() {
        available = true;
        reportVideoAdAvailable();
    }
    public static void playVideo(boolean watchedToTheEnd) {
        didVideoAdShowFinish(watchedToTheEnd);
        reportVideoAdClosed();
    }
}
