#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

// The reports of the Java video class move to the game thread here. Java calls the exported
// report functions from whatever thread its ad listener runs on; they only post. The game
// thread delivers everything posted, in the order it was posted, to the shared VideoAdUtil
// once a frame before the scene update (the director's before-update hook), since the screens
// and the provider are not thread-safe.
class VideoAdReportQueue {
  public:
    enum class Report { Available, FinishedWatched, FinishedSkipped, Closed };

    static VideoAdReportQueue& getInstance();

    // Any thread. Calls the wake hook afterwards.
    void post(Report report);
    // Game thread: logs each report's name, then hands it to VideoAdUtil::getInstance().
    // Reports posted while it delivers wait for the next call.
    void deliver();
    std::size_t getPendingCount() const;

    // Called (on the posting thread) after every post, to wake a frame loop that waits for
    // events on a still screen; it must be safe from any thread. Set before Java can report.
    void setWakeHook(std::function<void()> hook);
    // Makes deliver() the director's before-update hook (the game and the JVM test).
    static void deliverEveryFrame();

  private:
    VideoAdReportQueue() = default;

    mutable std::mutex mutex_;
    std::deque<Report> pending_;
    std::function<void()> wake_;
};
