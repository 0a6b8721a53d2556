#pragma once

// Tells the player, once per process, that progress could not be saved (the data folder is
// not writable, the disk is full): a short banner over the running screen for a few seconds.
// The game goes on; what could not be written stays in memory and is written by the next
// save that succeeds.
class SaveNotice {
  public:
    SaveNotice() = delete;

    // Call once per frame: shows the banner the first time the settings store holds changes
    // it could not write. True once the notice has been shown.
    static bool check();
    // Back to "not shown" (tests).
    static void reset();
};
