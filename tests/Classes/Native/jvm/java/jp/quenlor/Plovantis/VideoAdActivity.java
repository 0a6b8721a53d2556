package jp.quenlor.Plovantis;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;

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

    // Several ad-listener threads reporting at once, as an ad network's callbacks may. Each
    // thread sends `perThread` reports of random kinds (0 available, 1 watched, 2 skipped,
    // 3 closed). Serialised: each report is written down and sent under one lock, so the
    // written order is the order the native side received them in.
    private static final Object sendLock = new Object();
    private static final StringBuilder sent = new StringBuilder();
    private static final List<Thread> posters = new ArrayList<>();
    // Frames the game has run (the test counts them): a poster waits for the next frame after
    // every 16 reports, so the reports are spread over many frames whatever the load.
    private static volatile int frames = 0;

    public static void frameRan() { frames = frames + 1; }

    public static void startReporting(int threads, int perThread, long seed, boolean serialised) {
        for (int t = 0; t < threads; ++t) {
            final Random random = new Random(seed + t);
            Thread poster = new Thread(() -> {
                int batchStart = frames;
                for (int i = 0; i < perThread; ++i) {
                    int kind = random.nextInt(4);
                    if (serialised) {
                        synchronized (sendLock) {
                            sent.append((char) ('0' + kind));
                            send(kind);
                        }
                    } else {
                        synchronized (sendLock) {
                            sent.append((char) ('0' + kind));
                        }
                        send(kind);
                    }
                    if (i % 16 == 15) {
                        awaitFrameAfter(batchStart);
                        batchStart = frames;
                    }
                }
            }, "ad-listener-" + t);
            posters.add(poster);
            poster.start();
        }
    }

    // Waits (at most a second) until the game has run a frame since `seen`.
    private static void awaitFrameAfter(int seen) {
        long deadline = System.nanoTime() + 1_000_000_000L;
        while (frames == seen && System.nanoTime() < deadline) {
            try {
                Thread.sleep(1);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
        }
    }

    private static void send(int kind) {
        switch (kind) {
            case 0: reportVideoAdAvailable(); break;
            case 1: didVideoAdShowFinish(true); break;
            case 2: didVideoAdShowFinish(false); break;
            default: reportVideoAdClosed(); break;
        }
    }

    public static boolean reportingDone() {
        for (Thread poster : posters) {
            if (poster.isAlive()) {
                return false;
            }
        }
        return true;
    }

    // Waits for the threads; the kinds sent, as digits, in the order written down.
    public static byte[] finishReporting() throws InterruptedException {
        for (Thread poster : posters) {
            poster.join();
        }
        posters.clear();
        synchronized (sendLock) {
            String all = sent.toString();
            sent.setLength(0);
            return all.getBytes(StandardCharsets.US_ASCII);
        }
    }
}
