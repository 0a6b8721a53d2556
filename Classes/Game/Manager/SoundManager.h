#pragma once

#include <string>

// Picks and plays the background music of a screen (by its scene tag and game mode). One per
// process, main thread only.
//
// isPlaying: music was requested with sound on and not stopped or paused since. A request
// made while sound is off does not count as playing, so a later request for the same tag,
// after sound is turned on, starts the music.
class SoundManager {
  public:
    static SoundManager* getInstance();

    void startBgm(int tag) { startBgm(tag, 0); }
    void startBgm(int tag, int mode);
    void stopBgm();
    void pauseBgm();
    void resumeBgm();

    // Music file for a scene tag and mode; empty when there is none.
    static std::string getFileName(int tag, int mode);

    bool getIsPlaying() const { return isPlaying; }
    int getCurrentTag() const { return currentTag; }
    // Back to the state at process start (tests).
    void reset();

  private:
    SoundManager() = default;

    bool isPlaying = false;
    int currentTag = -1;
};
