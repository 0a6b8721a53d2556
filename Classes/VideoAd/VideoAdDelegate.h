#pragma once

// A screen waiting for a rewarded video. Callbacks arrive on the main thread: at most one
// success or closed path per request, success before closed. A delegate that is destroyed
// while it is still VideoAdUtil's current delegate clears itself there, so a late report
// from the provider never reaches a freed screen.
class VideoAdDelegate {
  public:
    // A video has become available.
    virtual void onReportVideoAdAvailable() {}
    // The video was watched to the end: grant the reward.
    virtual void showVideoAdCallbackDidFinishVideoSucceeded() = 0;
    // The video was closed (after a success, or without one: skipped, failed, not shown).
    virtual void onReportVideoAdClosed() {}

    virtual ~VideoAdDelegate();

  protected:
    VideoAdDelegate() = default;
    VideoAdDelegate(const VideoAdDelegate&) = default;
    VideoAdDelegate& operator=(const VideoAdDelegate&) = default;
};
