/*
 * Records requests in public fields instead of producing sound, with the music modelled as a small
 * state machine.
 */
#include "Engine/Scene/SilentAudio.h"

namespace pe {

void SilentAudio::playBackgroundMusic(const std::string& file, bool loop) {
    music = file;
    musicLoops = loop;
    musicState = MusicState::Playing;
}

void SilentAudio::pauseBackgroundMusic() {
    // Pausing stopped music leaves it Stopped, so a later resume, which acts on Paused alone, does
    // not start it.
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
    if (effects.size() >= kEffectRecordLimit) {
        effects.clear();  // keeps its capacity: a long run allocates no more for the record
    }
    effects.push_back(file);
    ++effectRequests;
    return ++lastId;
}

}  // namespace pe
