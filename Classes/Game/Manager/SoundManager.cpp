/*
 * Keeps one piece of background music matched to the current screen. startBgm maps a scene tag and
 * mode to a file through getFileName and hands it to CommonFunction. The pair isPlaying and
 * currentTag is the shared state that decides whether a new request restarts the music.
 */
#include "Classes/Game/Manager/SoundManager.h"

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PrivateUserDefault.h"
#include "Engine/Scene/AudioEngine.h"

SoundManager* SoundManager::getInstance() {
    static SoundManager instance;
    return &instance;
}

std::string SoundManager::getFileName(int tag, int mode) {
    switch (tag) {
        case kSceneTagTitle:
        case kSceneTagSelect:
            return "BGM_Title.mp3";
        case kSceneTagGame:
            if (mode == kGameModeNormal) {
                return "BGM_InGame.mp3";
            }
            return mode == kGameModeExtreme ? "BGM_InGameExtreme.mp3" : "";
        case kSceneTagEnding:
            return "BGM_Ending.wav";
        case kSceneTagClear:
            return "BGM_Clear.wav";
        default:
            return "";
    }
}

void SoundManager::startBgm(int tag, int mode) {
    // Both conditions count: after stopBgm or pauseBgm the same tag starts its file again.
    if (isPlaying && tag == currentTag) {
        return;  // the music that is on carries on (title into stage select)
    }
    // Stored before the sound check, so getCurrentTag names the requested screen even when sound
    // is off.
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
    CommonFunction::resumeBackPlayMusic();  // silent when the sound setting is off
    isPlaying = true;
}

void SoundManager::reset() {
    // Only the two fields change; the audio engine is not called.
    isPlaying = false;
    currentTag = -1;
}
