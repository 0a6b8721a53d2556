#pragma once

#include <memory>

#include "Classes/Common/MenuFocus.h"
#include "Classes/Common/ModalLayer.h"
#include "Classes/VideoAd/VideoAdDelegate.h"

class LockDelegate;

// The popup over a locked stage of the select screen: which stage unlocks it, a button to
// unlock it now by watching a video and a close button. It is the video provider's delegate
// from its creation (so a video becoming available enables the unlock button) until it goes;
// its buttons work once the 0.35 s entry animation has finished and not while a video
// request is open. After a watched video it asks its LockDelegate, one frame later, to unlock.
// Keys: Esc (or a controller's B) closes it; Return (or A) presses close, or the button the
// focus was moved to with Up and Down.
class LockLayer : public ModalLayer, public VideoAdDelegate {
  public:
    // Children, z-order = tag. The texts and the menu are children of the frame.
    enum Tag : int {
        kShadeTag = 1,
        kFrameTag = 2,
        kTitleTag = 3,
        kMessageTag = 4,
        kMenuTag = 5,
        kUnlockItemTag = 6,
        kCloseItemTag = 7,
        kNoteTag = 8,
    };
    static constexpr float kEntrySeconds = 0.35f;
    static constexpr float kFrameDrop = 20.0f;  // the frame starts this far below the centre
    static constexpr float kNoteSeconds = 1.0f;
    static constexpr float kNoteFadeSeconds = 0.3f;
    // The note after a video that closed without being watched, in the device language.
    static constexpr const char* kFailureNoteJapanese = "動画視聴に失敗しました";
    static constexpr const char* kFailureNoteEnglish = "Could not play the video.";
    static const char* failureNote(bool japanese) {
        return japanese ? kFailureNoteJapanese : kFailureNoteEnglish;
    }
    static constexpr float kNoteY = 0.85f;  // the failure note's height, of the visible height
    static constexpr const char* kUnlockSound = "SE_Enter.wav";

    // delegate may be nullptr (no unlock call); stage 2..8.
    static std::unique_ptr<LockLayer> createWithDelegate(LockDelegate* delegate, int stage);

    // Buttons.
    void unlockTouched();
    void closeTouched();
    // The frame fades in and rises to the centre; then the buttons work.
    void startFrameAnimation();

    // VideoAdDelegate
    void onReportVideoAdAvailable() override;
    void showVideoAdCallbackDidFinishVideoSucceeded() override;
    void onReportVideoAdClosed() override;

    // The popup's texts for a stage in the device language.
    static std::string titleText(int stage, bool japanese);
    static std::string messageText(int stage, bool japanese);

    int getStage() const { return stage; }
    bool getFrameReady() const { return frameReady; }
    bool getVideoSucceeded() const { return videoSucceeded; }
    bool getIsRequestOpen() const { return requestOpen; }

  protected:
    LockLayer() = default;
    bool initWithDelegate(LockDelegate* delegate, int stage);
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onKeyPressed(pe::KeyCode key) override;
    void layout() override;

  private:
    void videoFailed();
    void showFailureNote();

    LockDelegate* lockDelegate = nullptr;
    int stage = 0;
    bool frameReady = false;
    bool videoSucceeded = false;
    bool requestOpen = false;
    MenuFocus focus_;
    Point2D frameCentre;  // the centre the frame was last placed around
};
