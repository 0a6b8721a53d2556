#pragma once

// Where the game starts after the launch sequence: at the title (stage 0), or straight on a
// stage (1..8) of a mode (0 normal, 1 Extreme) without the title and the select screen.
// A replay (plovantis --replay) starts at the run's area border and skips the launch's
// bookkeeping (the launch count, the first unlocks): watching a run keeps no books.
struct AppLaunchOptions {
    int stage = 0;
    int mode = 0;
    int area = 0;  // the area border a direct start begins at (0: the stage's start)
    bool replay = false;
    // Every shared sheet decoded before the first frame, as the game once started (the
    // start-up benchmark compares the two); by default the main sheet decodes while the title
    // shows and the ending's prompts load their own sheet.
    bool sheetsAtLaunch = false;

    bool startsAtTitle() const { return stage <= 0; }
};
