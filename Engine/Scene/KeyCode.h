#pragma once

namespace pe {

// Keys the game reacts to; everything else arrives as Other. The Gamepad ones are the buttons
// of a game controller by position: A the bottom face button, B the right one, Start.
enum class KeyCode {
    Other,
    Space,
    Up,
    W,
    Escape,
    P,
    Back,
    Enter,
    F11,
    Left,
    Right,
    Down,
    GamepadA,
    GamepadB,
    GamepadStart,
};

}  // namespace pe
