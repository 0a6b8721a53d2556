#pragma once

#include <string>

namespace pe {

// Background music and sound effects. File names are looked up in the resource search paths.
// Effect ids are positive; 0 means nothing plays. Pitch 1 is the file's own, pan -1 (left) to
// 1 (right), gain 0 to 1. Main thread only.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // Stops the music; its data stays loaded for the next play.
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& file) = 0;
};

}  // namespace pe
