#include "Engine/Scene/SilentAudio.h"

namespace pe {

void SilentAudio::playBackgroundMusic(const std::string& file, bool loop) {
    music = file;
    musicLoops = loop;
    musicState = MusicState::Playing;
}

void SilentAudio::pauseBackgroundMusic() {
    if (musicState == MusicState::Playing) {
        musicState = MusicState::Paused;
    }
}

void SilentAudio::resumeBackgroundMusic() {
    if (musicState == MusicState::Paused) {
        musicState = MusicState::Playing;
    }
}

unsigned SilentAudio::playEffect(const std::string& file, bool, float, float, float) {
    effects.push_back(file);
    return ++lastId;
}

}  // namespace pe
