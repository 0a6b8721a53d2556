#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Classes/Game/Layers/Hud/InputLayerDelegate.h"
#include "Engine/Scene/KeyCode.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Touch.h"

namespace pe {
class EventListener;
}

// The transparent full-screen layer that takes a run's touches and keys and hands them to the
// game layer (through the delegate's getGameLayer()).
//
// Touches: one finger is followed, the latest to touch down. Every began is forwarded; only
// the tracked finger's moves and its end are; a cancelled tracked touch (system gesture, focus
// loss) is forwarded as its end, so a held touch cannot stay down for ever. After its end no
// finger is tracked.
//
// Keys: Space, Up, W and the controller's A press the controller (a began at the game layer's
// button centre) and their release lets it go (an ended). While one of them is down, presses of
// the others and repeats are ignored; the controller is let go when the last of them is
// released. So each press and release of a single key gives exactly one began and one ended.
class InputLayer : public pe::Layer {
  public:
    // No finger tracked.
    static constexpr int kNoTouch = -1;

    static std::unique_ptr<InputLayer> create();

    void setDelegate(InputLayerDelegate* value) { delegate = value; }
    InputLayerDelegate* getDelegate() const { return delegate; }
    int getTrackedTouchId() const { return trackedTouchId; }
    // True while a controller key is held.
    bool getIsKeyHeld() const;

  protected:
    InputLayer() = default;
    virtual bool init();
    // The listeners exist while the layer is on the screen.
    void onEnter() override;
    void onExit() override;

    void touchesBegan(const std::vector<pe::Touch>& touches);
    void touchesMoved(const std::vector<pe::Touch>& touches);
    // Ended and cancelled.
    void touchesEnded(const std::vector<pe::Touch>& touches);
    void keyPressed(pe::KeyCode key);
    void keyReleased(pe::KeyCode key);

  private:
    InputTarget* target() const;
    // The tracked finger in the list, or nullptr.
    const pe::Touch* findTracked(const std::vector<pe::Touch>& touches) const;
    // Index of a controller key (Space, Up, W, controller A), or -1.
    static int controllerKeyIndex(pe::KeyCode key);

    pe::EventListener* touchListener = nullptr;
    pe::EventListener* keyListener = nullptr;
    InputLayerDelegate* delegate = nullptr;
    int trackedTouchId = kNoTouch;
    std::array<bool, 4> heldKeys{};  // Space, Up, W, controller A
};
