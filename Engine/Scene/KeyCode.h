#pragma once

namespace pe {

// Keys the game reacts to; everything else arrives as Other.
enum class KeyCode { Other, Space, Up, W, Escape, P, Back, Enter, F11, Left, Right, Down };

}  // namespace pe
