#pragma once

#include <functional>
#include <memory>

#include "Engine/Scene/EventListener.h"
#include "Engine/Scene/KeyCode.h"

namespace pe {

// Receives key presses and releases; the keyboard listeners of the running scene get each key
// topmost first, down to the first one that swallows keys (a popup's: what it covers does not
// hear them).
class KeyboardListener : public EventListener {
  public:
    static std::unique_ptr<KeyboardListener> create() {
        return std::unique_ptr<KeyboardListener>(new KeyboardListener());
    }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    bool swallowsKeys = false;

  private:
    KeyboardListener() : EventListener(Kind::Keyboard) {}
};

}  // namespace pe
