#pragma once

#include <memory>

#include "Classes/Common/MenuFocus.h"
#include "Classes/Common/ModalLayer.h"
#include "Classes/Game/Layers/Overlays/PauseDelegate.h"

namespace pe {
class MenuItem;
}

// The pause window over a dimmed screen: restart (continue, button tag 0) and back to title
// (tag 1), each reported to the delegate (not owned; may be null), after which the window
// closes itself. Keys: Esc, P, controller Start or B continue; Return or controller A press the
// focused button (Up and Down move the focus), else continue. While shown, the platform shows its
// icon advertisement for the pause overlay; it is hidden again when the window leaves.
class PauseLayer : public ModalLayer {
  public:
    enum Tag : int {
        kDimTag = 1,
        kFrameTag = 3,
        kMenuTag = 4,
    };
    enum ButtonTag : int {
        kRestartButtonTag = 0,
        kTitleButtonTag = 1,
    };
    // The window's bottom edge is this far above the screen's bottom (design units).
    static constexpr float kBottomMargin = 65.0f;

    static std::unique_ptr<PauseLayer> createWithDelegate(PauseDelegate* delegate);

    void setDelegate(PauseDelegate* value) { delegate = value; }
    PauseDelegate* getDelegate() const { return delegate; }

  protected:
    PauseLayer() = default;
    virtual bool init(PauseDelegate* pauseDelegate);
    void layout() override;
    void onEnter() override;
    void onExit() override;
    void onKeyPressed(pe::KeyCode key) override;

    void restartTouched(pe::MenuItem* sender);
    void titleTouched(pe::MenuItem* sender);

    PauseDelegate* delegate = nullptr;
    MenuFocus focus_;
};
