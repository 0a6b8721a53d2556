#pragma once

#include <memory>

#include "Classes/Common/MenuFocus.h"
#include "Classes/Common/ModalLayer.h"
#include "Classes/Common/SheetHold.h"
#include "Classes/VideoAd/VideoAdDelegate.h"

class RewardDelegate;
namespace pe {
class MenuItem;
}

// The continue offer after a failed run: watch a rewarded video to go on from the area border
// reached, or cancel. Only a video watched to the end continues (one frame after the report);
// a video that is closed, skipped or cannot be shown leaves the offer up. While a video request
// is open both buttons are ignored. The layer is the video delegate only from Restart until the
// request ends, and never after it has left the screen. It holds the reward sheet from
// construction to destruction.
class RewardLayer : public ModalLayer, public VideoAdDelegate {
  public:
    // Children (z-order = tag); the frame's children are tagged 2 to 5.
    enum Tag : int { kDimTag = 0, kFrameTag = 1 };
    enum FrameTag : int { kTitleTag = 2, kTextTag = 3, kRestartMenuTag = 4, kCancelMenuTag = 5 };
    static constexpr const char* kSheet = "reward_gameimage.plist";
    static constexpr const char* kTexture = "reward_gameimage.png";
    // The continue starts this long after the video's success report (one frame at 60 Hz).
    static constexpr float kContinueDelay = 1.0f / 60.0f;

    static std::unique_ptr<RewardLayer> create();

    RewardLayer();

    // Not owned; must outlive the layer or be reset to nullptr first.
    void setDelegate(RewardDelegate* d) { delegate = d; }
    RewardDelegate* getDelegate() const { return delegate; }
    // A video has been asked for and has neither finished nor been closed.
    bool getIsRequestOpen() const { return isRequestOpen_; }

    // VideoAdDelegate
    void onReportVideoAdAvailable() override {}
    void showVideoAdCallbackDidFinishVideoSucceeded() override;
    void onReportVideoAdClosed() override;

    void restartTouched(pe::MenuItem*);
    void cancelTouched(pe::MenuItem*);

  protected:
    bool init();
    void layout() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Esc (or a controller's B) cancels; Return (or A) presses cancel, or the button the focus
    // was moved to with Up and Down.
    void onKeyPressed(pe::KeyCode key) override;

  private:
    // Stops being the provider's current delegate (if it still is).
    void releaseVideo();

    RewardDelegate* delegate = nullptr;
    bool isRequestOpen_ = false;
    bool isRewarded_ = false;  // the video was watched: the continue is on its way
    bool isClosing_ = false;   // cancelled: the layer is on its way out
    MenuFocus focus_;
    // Last, so the sheet goes before the other members and before the bases drop the children
    // (the video delegate base then unregisters the layer from the provider).
    SheetHold sheet_{kSheet, kTexture};
};
