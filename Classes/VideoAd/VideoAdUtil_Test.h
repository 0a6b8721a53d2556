#pragma once

#include "Classes/VideoAd/VideoAdUtil.h"

class TestVideoOverlay;

// The --test-ads provider: a video is available whenever none is showing; showing one puts a plain
// "test video" overlay over the running scene for kDuration seconds of the engine clock, then
// reports finish with success and then closed. A key or a click on the overlay ends it early with
// closed only. Callbacks come from the engine's scheduler (main thread).
class VideoAdUtil_Test : public VideoAdUtil {
  public:
    static constexpr float kDuration = 3.0f;
    // Tag and z-order of the overlay on the running scene (above every screen).
    static constexpr int kOverlayTag = 0x7ad0;

    bool showAdVideo(VideoAdDelegate* delegate) override;
    bool getIsVideoAvailable() override;

    // Whether a video is being shown (its overlay is up). While it is, no other video is
    // available and showAdVideo returns false.
    bool getIsShowing() const;

    // Called by the overlay when it ends: watched to the end or closed early.
    void overlayFinished(bool watched);

  private:
    TestVideoOverlay* overlay_ = nullptr;
};
