/*
 * Passes ad reports from Java's threads to the game thread through a deque guarded by one mutex,
 * which also guards the wake hook. Posting appends and wakes the frame loop; the director's
 * before-update hook then drains the deque into the shared provider. No outside code runs while
 * the mutex is held.
 */
#include "Classes/VideoAd/VideoAdReportQueue.h"

#include <utility>

#include "Classes/VideoAd/VideoAdUtil.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"

VideoAdReportQueue& VideoAdReportQueue::getInstance() {
    static VideoAdReportQueue queue;
    return queue;
}

void VideoAdReportQueue::post(Report report) {
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(report);
        wake = wake_;
    }
    // The copied hook runs after the lock is released, so a hook that calls getPendingCount()
    // cannot deadlock on the non-recursive mutex.
    if (wake) {
        wake();
    }
}

void VideoAdReportQueue::deliver() {
    std::deque<Report> reports;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping empties the queue in one step, so a post during the loop below cannot
        // invalidate its iteration.
        reports.swap(pending_);
    }
    for (Report report : reports) {
        // Fetched per report: if a callback shares another provider, the remaining reports go to
        // that one.
        VideoAdUtil* provider = VideoAdUtil::getInstance();
        switch (report) {
            case Report::Available:
                platformLog("%s", "reportVideoAdAvailable");
                provider->reportVideoAdAvailable();
                break;
            case Report::FinishedWatched:
            case Report::FinishedSkipped:
                platformLog("%s", "didVideoAdShowFinish");
                provider->didVideoAdShowFinish(report == Report::FinishedWatched);
                break;
            case Report::Closed:
                platformLog("%s", "reportVideoAdClosed");
                provider->reportVideoAdClosed();
                break;
        }
    }
}

std::size_t VideoAdReportQueue::getPendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

void VideoAdReportQueue::setWakeHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    wake_ = std::move(hook);
}

void VideoAdReportQueue::deliverEveryFrame() {
    pe::Director::getInstance().setBeforeUpdateHook([] { getInstance().deliver(); });
}
