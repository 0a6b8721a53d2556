#pragma once

namespace pe {

// The device language as the screens need it: only Japanese or not matters to the game.
enum class LanguageType { English, Japanese };

}  // namespace pe
