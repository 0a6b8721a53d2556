#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>

#include "Engine/Scene/KeyCode.h"

namespace pe {

// Turns SDL mouse, finger and key events into the engine's touches and keys, delivered through
// the director's event dispatcher. The mouse (left button) is touch 0; fingers get the lowest
// free small id while down. Window coordinates are mapped to drawable pixels, then to design
// units.
class SdlInput {
  public:
    explicit SdlInput(SDL_Window* window) : window_(window) { slots_.fill(kFree); }

    // True when the event was an input event it handled.
    bool handle(const SDL_Event& event);
    static KeyCode keyCodeOf(SDL_Keycode key);
    // The window lost focus: every touch still held (a mouse button, a finger) is cancelled,
    // since its end will not come to this window.
    void cancelAll();

  private:
    static constexpr std::int64_t kFree = INT64_MIN;
    static constexpr std::int64_t kMouse = INT64_MIN + 1;
    int slotFor(std::int64_t source, bool create);
    void sendTouch(int phase, int id, float pixelX, float pixelY);

    SDL_Window* window_;
    std::array<std::int64_t, 10> slots_{};
    std::array<float, 20> lastPositions_{};
};

}  // namespace pe
