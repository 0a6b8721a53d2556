#pragma once

// What the player must be told when something went wrong that the game cannot hide: a short
// banner across the middle of the running screen, above everything on it, for kSeconds, in the
// device's language. It does not block the screen under it.
class PlayerNotice {
  public:
    PlayerNotice() = delete;

    static constexpr float kSeconds = 4.0f;

    // The banner with `english` or `japanese` (UTF-8); false (nothing shown) when no scene is
    // running.
    static bool show(const char* english, const char* japanese);
};
