#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Scene/AudioBackend.h"

namespace pe {

// Plays nothing and remembers what it was asked, for tests and headless runs: effect ids
// count up from 1, the music state follows play, pause, resume and stop. The record of effect
// requests is bounded: after kEffectRecordLimit entries it starts over, so a long headless run
// (or a machine without an audio device) keeps a few kilobytes rather than every footstep;
// effectRequests counts them all.
class SilentAudio : public AudioBackend {
  public:
    void preloadBackgroundMusic(const std::string& file) override { preloaded.push_back(file); }
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override { musicState = MusicState::Stopped; }
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicState == MusicState::Playing; }

    void preloadEffect(const std::string& file) override { preloaded.push_back(file); }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override { ++effectPauses; }
    void resumeAllEffects() override { ++effectResumes; }
    void stopAllEffects() override { ++effectStops; }
    void unloadEffect(const std::string&) override {}

    enum class MusicState { Stopped, Playing, Paused };
    MusicState musicState = MusicState::Stopped;
    std::string music;
    bool musicLoops = false;
    static constexpr std::size_t kEffectRecordLimit = 4096;
    std::vector<std::string> effects;
    std::uint64_t effectRequests = 0;
    std::vector<std::string> preloaded;
    int effectPauses = 0;
    int effectResumes = 0;
    int effectStops = 0;
    unsigned lastId = 0;
};

}  // namespace pe
