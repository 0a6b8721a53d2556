#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "Engine/Platform/SDL/MixLimiter.h"
#include "Engine/Platform/SDL/PacedMixRecorder.h"
#include "Engine/Scene/AudioBackend.h"

namespace pe {

// Music and effects on SDL_mixer. Effects play on free mixer channels (32); an effect id
// names the play on a channel and goes stale when the channel is reused. A pitch other than 1
// plays a resampled copy (kept per file and pitch). Output: 44100 Hz, 16-bit, stereo.
//
// Headroom: music and effects enter the mixer at kHeadroom of their level, so the mixer's
// 16-bit sum of the music and a loud effect or two does not saturate; the mixed stream then
// goes through a MixLimiter that gives the level back (makeup 1 / kHeadroom) and holds every
// sample within kCeiling of full scale. Music alone plays at its own level; when sounds meet
// above the ceiling, the whole mix is turned down for a moment instead of clipping.
class SdlMixerAudio : public AudioBackend {
  public:
    static constexpr float kHeadroom = 0.5f;   // level of every source into the mixer
    static constexpr float kCeiling = 0.891f;  // -1 dBFS: the output's largest sample
    static constexpr float kReleaseSeconds = 0.08f;

    // Opens the audio device; nullptr (logged) when there is none.
    static std::unique_ptr<SdlMixerAudio> create();
    // Mixes into `file` instead of a sound card: raw 16-bit native-endian stereo frames at
    // 44100 Hz, paced by the clock given to advanceTo (see PacedMixRecorder). Opens SDL's disk
    // audio driver (no delay, its own output discarded); nullptr (logged) when the audio
    // system already runs on another driver or the file cannot be written.
    static std::unique_ptr<SdlMixerAudio> createRecording(const std::string& file);
    ~SdlMixerAudio() override;

    // Recording only (no effect otherwise): lets the mixer catch up with the clock
    // (seconds since creation), and stops recording, false when the file is incomplete.
    void advanceTo(double seconds);
    bool finishRecording();

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& file) override;

  private:
    SdlMixerAudio() = default;
    static bool openMixer(const char* device, int allowedChanges);
    // Puts the limiter on the mixed stream and the music's entry level; false (logged) when
    // the mixer refuses the effect.
    bool startLimiter();
    static void SDLCALL limit(int channel, void* stream, int length, void* limiter);
    Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file, float pitch);

    static constexpr int kChannels = 32;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;  // pitch in thousandths
    std::map<std::pair<std::string, int>, Uint8*> resampled_;
    unsigned nextId_ = 1;
    unsigned channelIds_[kChannels] = {};
    std::unique_ptr<MixLimiter> limiter_;  // used by the audio thread while the mixer is open
    std::unique_ptr<PacedMixRecorder> recorder_;
};

}  // namespace pe
