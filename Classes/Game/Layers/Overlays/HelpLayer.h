#pragma once

#include <memory>
#include <optional>

#include "Classes/Common/ModalLayer.h"
#include "Classes/Common/SheetHold.h"
#include "Classes/Game/Layers/Overlays/HelpDelegate.h"

// The help picture shown before a run, with a blinking "tap to start" line above it. The first
// touch anywhere, or a press of a key that presses the controller or confirms (Space, Up, W,
// Return, controller A), fades the layer out in 0.1 s, then reports startGame() to the delegate
// (not owned; may be null) and closes the layer; later touches and keys are taken and do
// nothing. The layer
// loads the help sheet when made and releases it (frames and atlas) when destroyed; when it
// leaves the screen the icon advertisement is hidden.
class HelpLayer : public ModalLayer {
  public:
    enum Tag : int {
        kDimTag = 1,
        kHelpTag = 2,
        kTapTag = 3,
    };
    static constexpr float kFadeSeconds = 0.1f;
    // The help picture is at most this fraction of the visible height.
    static constexpr float kMaxHeightFraction = 0.75f;
    // The band at the top of the game screen that its pause button and progress bar take
    // (inset 15, the 34-unit button, one to spare): the "tap to start" line stays below it.
    static constexpr float kTopBand = 50.0f;

    static std::unique_ptr<HelpLayer> create();
    // Starts decoding the help sheet's atlas off the frame loop, for a layer made soon after.
    static void prefetchSheet();

    void setDelegate(HelpDelegate* value) { delegate = value; }
    HelpDelegate* getDelegate() const { return delegate; }
    // True from the first touch (or key) on.
    bool getIsClosing() const { return isClosing; }

  protected:
    HelpLayer() = default;
    bool init() override;
    void layout() override;
    void onExit() override;
    bool onTouchBegan(const pe::Touch& touch) override;
    void onKeyPressed(pe::KeyCode key) override;
    void close();
    void fadeDone();

    HelpDelegate* delegate = nullptr;
    bool isClosing = false;

  private:
    // Loaded by init() (after the modal layer's own init) and released, when the load
    // succeeded, before the base drops the children.
    std::optional<SheetHold> sheet_;
};
