package jp.quenlor.Plovantis;

import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.net.Uri;
import android.os.Bundle;
import android.os.Vibrator;
import android.util.Log;
import androidx.core.content.FileProvider;
import java.io.File;
import org.libsdl.app.SDLActivity;

// The app's activity: SDL's activity (the window, input, audio and the game's thread, which
// runs SDL_main of libmain.so) and the static methods the game's native side calls. Native
// code calls them on the game's thread; whatever touches the UI runs on the UI thread.
// Leaderboards, achievements, tracking and advertisements need a vendor SDK that this build
// does not link: those methods are marked no-ops that only log, and the queries answer false.
public class Plovantis extends SDLActivity {
    private static final String TAG = "Plovantis";
    private static final long VIBRATION_MS = 80;
    // The FileProvider authority of the manifest (the screenshot shared with a result).
    private static final String FILES_AUTHORITY_SUFFIX = ".files";

    private static volatile Plovantis current;

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
    }

    @Override
    protected void onDestroy() {
        if (current == this) {
            current = null;
        }
        super.onDestroy();
    }

    private interface UiWork {
        void run(Plovantis activity);
    }

    // Runs work on the UI thread with the current activity; dropped when there is none.
    private static void onUiThread(final UiWork work) {
        final Plovantis activity = current;
        if (activity == null) {
            Log.w(TAG, "no activity: call dropped");
            return;
        }
        activity.runOnUiThread(() -> work.run(activity));
    }

    private static void start(Plovantis activity, Intent intent) {
        try {
            activity.startActivity(intent);
        } catch (ActivityNotFoundException e) {
            Log.w(TAG, "nothing on this device handles " + intent.getAction());
        }
    }

    private static void vendorSdk(String what) {
        // VENDOR SDK: no leaderboard, tracking or advertisement SDK is linked in this build.
        Log.d(TAG, what + " (no vendor SDK: nothing done)");
    }

    public static void vibrate() {
        onUiThread(activity -> {
            Vibrator vibrator = (Vibrator) activity.getSystemService(Context.VIBRATOR_SERVICE);
            if (vibrator != null && vibrator.hasVibrator()) {
                vibrator.vibrate(VIBRATION_MS);
            }
        });
    }

    public static void launchTwitter(final String text) {
        onUiThread(activity -> {
            Intent send = new Intent(Intent.ACTION_SEND);
            send.setType("text/plain");
            send.putExtra(Intent.EXTRA_TEXT, text);
            start(activity, Intent.createChooser(send, null));
        });
    }

    // path: the full path of the saved picture in the app's files folder.
    public static void launchTwitterWithImage(final String text, final String path) {
        onUiThread(activity -> {
            Uri picture;
            try {
                picture = FileProvider.getUriForFile(
                        activity, activity.getPackageName() + FILES_AUTHORITY_SUFFIX, new File(path));
            } catch (IllegalArgumentException e) {
                Log.w(TAG, "cannot share " + path + ": " + e.getMessage());
                return;
            }
            Intent send = new Intent(Intent.ACTION_SEND);
            send.setType("image/jpeg");
            send.putExtra(Intent.EXTRA_TEXT, text);
            send.putExtra(Intent.EXTRA_STREAM, picture);
            send.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION);
            start(activity, Intent.createChooser(send, null));
        });
    }

    // The app's store page: the store app if there is one, else the store's web page.
    public static void launchReview() {
        onUiThread(activity -> {
            String id = activity.getPackageName();
            Intent store = new Intent(Intent.ACTION_VIEW, Uri.parse("market://details?id=" + id));
            try {
                activity.startActivity(store);
            } catch (ActivityNotFoundException e) {
                start(activity, new Intent(Intent.ACTION_VIEW,
                        Uri.parse("https://play.google.com/store/apps/details?id=" + id)));
            }
        });
    }

    public static void launchReviewPopup() {
        // VENDOR SDK: the store's in-app review dialog needs its library (not linked).
        vendorSdk("launchReviewPopup");
    }

    public static boolean getCanAdRectSplashShow() {
        vendorSdk("getCanAdRectSplashShow");
        return false;
    }

    public static void showIconAd(int mode) {
        vendorSdk("showIconAd " + mode);
    }

    public static void shiftSplashRectAd(int y) {
        vendorSdk("shiftSplashRectAd " + y);
    }

    public static void showAdSplash(int kind) {
        vendorSdk("showAdSplash " + kind);
    }

    public static void showAllLeaderBoard() {
        vendorSdk("showAllLeaderBoard");
    }

    public static void showLeaderBoard(int stage) {
        vendorSdk("showLeaderBoard " + stage);
    }

    public static void reportScore(int score, int stage) {
        vendorSdk("reportScore " + score + " stage " + stage);
    }

    public static void reportAchievement(int stage) {
        vendorSdk("reportAchievement " + stage);
    }

    public static void sendStartTracking(int stage) {
        vendorSdk("sendStartTracking " + stage);
    }

    public static void sendClearTracking(int stage) {
        vendorSdk("sendClearTracking " + stage);
    }
}
