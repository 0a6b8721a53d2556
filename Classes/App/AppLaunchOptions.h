#pragma once

// Where the game starts after the launch sequence: at the title (stage 0), or straight on a
// stage (1..8) of a mode (0 normal, 1 Extreme) without the title and the select screen.
struct AppLaunchOptions {
    int stage = 0;
    int mode = 0;

    bool startsAtTitle() const { return stage <= 0; }
};
