#pragma once

#include <string>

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
    // Something else of the player's could not be written (a recorded run): `why` is logged
    // and the same banner shown by the next check(), once per process like the settings'.
    static void noteFailure(const std::string& why);
    // Back to "not shown" (tests).
    static void reset();
};
