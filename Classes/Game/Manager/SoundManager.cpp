#include "Classes/Game/Manager/SoundManager.h"

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Engine/Scene/AudioEngine.h"

SoundManager* SoundManager::getInstance() {
    static SoundManager instance;
    return &instance;
}

std::string SoundManager::getFileName(int tag, int mode) {
    switch (tag) {
        case 0:
        case 1:
            return "BGM_Title.mp3";
        case 2:
            if (mode == 0) {
                return "BGM_InGame.mp3";
            }
            return mode == 1 ? "BGM_InGameExtreme.mp3" : "";
        case 3:
            return "BGM_Ending.wav";
        case 4:
            return "BGM_Clear.wav";
        default:
            return "";
    }
}

void SoundManager::startBgm(int tag, int mode) {
    if (isPlaying && tag == currentTag) {
        return;  // the music that is on carries on (title into stage select)
    }
    currentTag = tag;
    if (!PrivateUserDefault::getSound()) {
        isPlaying = false;  // nothing plays, so nothing is playing
        return;
    }
    CommonFunction::myBackgroundMusicPlayWithFile(getFileName(tag, mode), true);
    isPlaying = true;
}

void SoundManager::stopBgm() {
    if (isPlaying) {
        CommonFunction::stopBackPlayMusic();
        isPlaying = false;
    }
}

void SoundManager::pauseBgm() {
    pe::AudioEngine::get().pauseBackgroundMusic();
    isPlaying = false;
}

void SoundManager::resumeBgm() {
    if (PrivateUserDefault::getSound()) {
        pe::AudioEngine::get().resumeBackgroundMusic();
    }
    isPlaying = true;
}

void SoundManager::reset() {
    isPlaying = false;
    currentTag = -1;
}
