#pragma once

#include <functional>
#include <memory>

#include "Engine/Scene/EventListener.h"
#include "Engine/Scene/KeyCode.h"

namespace pe {

// Receives key presses and releases; every keyboard listener of the running scene gets each
// key, topmost first.
class KeyboardListener : public EventListener {
  public:
    static std::unique_ptr<KeyboardListener> create() {
        return std::unique_ptr<KeyboardListener>(new KeyboardListener());
    }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

  private:
    KeyboardListener() : EventListener(Kind::Keyboard) {}
};

}  // namespace pe
