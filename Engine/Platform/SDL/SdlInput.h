#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Scene/KeyCode.h"

namespace pe {

class VirtualGamepad;

// Turns SDL mouse, finger, key and game controller events into the engine's touches and keys,
// delivered through the director's event dispatcher. The mouse (left button) is touch 0;
// fingers get the lowest free small id while down. Window coordinates are mapped to drawable
// pixels, then to design units.
//
// Game controllers (SDL's game controller layer) are opened as they are plugged in (SDL reports
// the ones present at start the same way) and closed as they go. Their buttons arrive as keys:
// A (the bottom face button) GamepadA, B (the right one) GamepadB, Start GamepadStart, the pad
// Up, Down, Left and Right. A button still held when the window loses the focus is released
// (its real release would not reach an unfocused window); one held when its controller goes is
// released by SDL itself. With PLOVANTIS_VIRTUAL_GAMEPAD set to a VirtualGamepad script,
// a virtual pad plays that script (for trying the controller path in a real window).
class SdlInput {
  public:
    // Starts SDL's game controller layer (logged and done without when it cannot start).
    explicit SdlInput(SDL_Window* window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // True when the event was an input event it handled.
    bool handle(const SDL_Event& event);
    static KeyCode keyCodeOf(SDL_Keycode key);
    // A game controller button's key (SDL_GameControllerButton); Other for the rest.
    static KeyCode keyCodeOfButton(int button);
    // The window lost focus: every touch still held (a mouse button, a finger) is cancelled,
    // since its end will not come to this window, and every controller button held released.
    void cancelAll();
    // Controllers open now.
    std::size_t getControllerCount() const { return pads_.size(); }

  private:
    static constexpr std::int64_t kFree = INT64_MIN;
    static constexpr std::int64_t kMouse = INT64_MIN + 1;
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        std::uint32_t held = 0;  // bit per SDL_GameControllerButton down
    };
    int slotFor(std::int64_t source, bool create);
    void sendTouch(int phase, int id, float pixelX, float pixelY);
    void padAdded(int deviceIndex);
    void padRemoved(SDL_JoystickID id);
    void padButton(SDL_JoystickID id, int button, bool down);
    static void releaseHeld(Pad& pad);

    SDL_Window* window_;
    std::array<std::int64_t, 10> slots_{};
    std::array<float, 20> lastPositions_{};
    std::vector<Pad> pads_;
    bool controllers_ = false;  // SDL's game controller layer started here
    std::unique_ptr<VirtualGamepad> scripted_;
};

}  // namespace pe
