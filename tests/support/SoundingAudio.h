#pragma once
// The recording silent backend with a model of what a mixer would make heard: every effect
// played sounds until it is stopped (effects have no length here), a pause silences what is
// sounding until the resume. Install it over the fixture's backend with install().

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/AudioEngine.h"
#include "Engine/Scene/SilentAudio.h"

namespace game::test {

class SoundingAudio : public pe::SilentAudio {
  public:
    // Installs a new one as the engine's backend and returns it (the engine owns it).
    static SoundingAudio& install() {
        auto audio = std::make_unique<SoundingAudio>();
        SoundingAudio& installed = *audio;
        pe::AudioEngine::install(std::move(audio));
        return installed;
    }

    struct Channel {
        unsigned id;
        std::string file;
        bool paused;
    };

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override {
        const unsigned id = SilentAudio::playEffect(file, loop, pitch, pan, gain);
        channels.push_back({id, file, false});
        return id;
    }
    void stopEffect(unsigned id) override {
        std::erase_if(channels, [id](const Channel& c) { return c.id == id; });
    }
    void pauseAllEffects() override {
        SilentAudio::pauseAllEffects();
        for (Channel& c : channels) {
            c.paused = true;
        }
    }
    void resumeAllEffects() override {
        SilentAudio::resumeAllEffects();
        for (Channel& c : channels) {
            c.paused = false;
        }
    }
    void stopAllEffects() override {
        SilentAudio::stopAllEffects();
        channels.clear();
    }

    // Whether an effect of `file` is sounding now (played, not stopped, not paused).
    bool isHeard(const std::string& file) const {
        return std::any_of(channels.begin(), channels.end(),
                           [&file](const Channel& c) { return c.file == file && !c.paused; });
    }
    // Effects that hold a channel while paused.
    int pausedChannels() const {
        return static_cast<int>(std::count_if(channels.begin(), channels.end(),
                                              [](const Channel& c) { return c.paused; }));
    }

    std::vector<Channel> channels;
};

}  // namespace game::test
