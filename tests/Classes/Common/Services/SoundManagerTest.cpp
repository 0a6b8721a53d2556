// Which music plays for a screen, and when a request starts it again.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Manager/SoundManager.h"
#include "tests/support/GameSceneTest.h"

namespace {

using game::test::GameSceneTest;
using Music = pe::SilentAudio::MusicState;

// One request and the file name it must give. Both numbers are printed on failure, since the loop
// runs all rows inside a single test.
struct FileCase {
    int tag;
    int mode;
    const char* file;
};

// Tags 0 and 1 share the title music. Tag 2 is tried with three modes because its file depends on
// the mode: 0 gives the normal track and 1 the extreme one.
TEST(SoundManagerFiles, ChoosesTheMusicByScreenAndMode) {
    const FileCase cases[] = {{0, 0, "BGM_Title.mp3"},
                              {1, 1, "BGM_Title.mp3"},
                              {2, 0, "BGM_InGame.mp3"},
                              {2, 1, "BGM_InGameExtreme.mp3"},
                              {2, 2, ""},
                              {3, 0, "BGM_Ending.wav"},
                              {4, 1, "BGM_Clear.wav"},
                              {5, 0, ""},
                              {-1, 0, ""}};
    for (const FileCase& c : cases) {
        EXPECT_EQ(SoundManager::getFileName(c.tag, c.mode), c.file) << c.tag << "/" << c.mode;
    }
}

class SoundManagerTest : public GameSceneTest {
  protected:
    SoundManager& sound() { return *SoundManager::getInstance(); }
};

// Clearing the recorded name makes a restart visible: a repeated request leaves it blank, while a
// request for another file fills it in and loops.
TEST_F(SoundManagerTest, TheSameScreensMusicCarriesOn) {
    PrivateUserDefault::setSound(true);
    sound().startBgm(0);
    audio().music.clear();
    sound().startBgm(0);  // title into stage select
    EXPECT_TRUE(audio().music.empty());
    sound().startBgm(2, 1);
    EXPECT_EQ(audio().music, "BGM_InGameExtreme.mp3");
    EXPECT_TRUE(audio().musicLoops);
}

// Pausing resets the playing flag. If it stayed set, the second request for tag 2 would be taken
// for music that is already running and the screen would remain silent.
TEST_F(SoundManagerTest, AfterAPauseTheSameRequestStartsTheMusicAgain) {
    PrivateUserDefault::setSound(true);
    sound().startBgm(2);
    sound().pauseBgm();
    EXPECT_FALSE(sound().getIsPlaying());
    audio().music.clear();
    sound().startBgm(2);
    EXPECT_EQ(audio().music, "BGM_InGame.mp3");
    EXPECT_EQ(audio().musicState, Music::Playing);
}

// A request made while the switch is off must not be remembered as running, or the identical
// request after switching on would be skipped.
TEST_F(SoundManagerTest, ARequestWithSoundOffDoesNotCountAsPlaying) {
    PrivateUserDefault::setSound(false);
    sound().startBgm(0);
    EXPECT_FALSE(sound().getIsPlaying());
    EXPECT_EQ(audio().musicState, Music::Stopped);
    // Sound switched on at the title: the same request now starts the title music.
    PrivateUserDefault::setSound(true);
    sound().startBgm(0);
    EXPECT_TRUE(sound().getIsPlaying());
    EXPECT_EQ(audio().music, "BGM_Title.mp3");
}

// Resuming obeys the switch and leaves the music paused, whereas stopping works with the switch
// off, so paused music can still be ended.
TEST_F(SoundManagerTest, ResumeRespectsTheSoundSetting) {
    PrivateUserDefault::setSound(true);
    sound().startBgm(3);
    sound().pauseBgm();
    PrivateUserDefault::setSound(false);
    sound().resumeBgm();
    EXPECT_EQ(audio().musicState, Music::Paused);
    sound().stopBgm();
    EXPECT_EQ(audio().musicState, Music::Stopped);
    EXPECT_FALSE(sound().getIsPlaying());
}

}  // namespace
