package jp.quenlor.Plovantis;

import android.util.Log;

// The rewarded video: the two queries the native side calls, and the three reports into the
// native side (exported by libmain.so). The reports may be called from any thread (the game
// queues them for its own thread).
// VENDOR SDK: no rewarded-video network is linked in this build, so no video is ever
// available and showAdVideo shows nothing; an ad network's listener would call the reports:
// reportVideoAdAvailable when a video has loaded, didVideoAdShowFinish(watched) when one ends,
// reportVideoAdClosed when it is dismissed.
public final class VideoAdActivity {
    private static final String TAG = "VideoAdActivity";

    private VideoAdActivity() {}

    public static native void reportVideoAdAvailable();

    public static native void didVideoAdShowFinish(boolean finished);

    public static native void reportVideoAdClosed();

    // True when a video was started (its reports follow).
    public static boolean showAdVideo() {
        Log.d(TAG, "showAdVideo (no vendor SDK: no video)");
        return false;
    }

    public static boolean getIsVideoAvailable() {
        return false;
    }
}
