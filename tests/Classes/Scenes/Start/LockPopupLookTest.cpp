// What the lock popup shows a player: an unlock button that cannot be pressed (no video yet)
// looks it, and the note after a video that closed unwatched is in the game's language.
#include <string>

#include "Classes/Common/GameConstants.h"
#include "Classes/Common/PictureButton.h"
#include "Classes/Scenes/LockLayer.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Menu.h"
#include "Engine/Scene/MenuItemSprite.h"
#include "tests/Classes/Scenes/Start/StartScreensTest.h"

namespace game::test {
namespace {

class LockPopupLook : public StartScreensTest {
  protected:
    LockLayer* open() {
        auto layer = LockLayer::createWithDelegate(nullptr, 2);
        EXPECT_NE(layer, nullptr);
        LockLayer* lock = scene()->addChild(std::move(layer), 5, 5);
        run(0.4f);  // the entry animation: the frame is fully shown
        return lock;
    }
    static pe::MenuItemSprite* unlock(LockLayer* lock) {
        return lock->getChildByTag(LockLayer::kFrameTag)
            ->getChildByTag(LockLayer::kMenuTag)
            ->getChildByTag<pe::MenuItemSprite>(LockLayer::kUnlockItemTag);
    }
};

// Without a video the unlock button shows its disabled picture: the pressed grey at half
// opacity, so it reads as off next to the close button; once a video is there it is the plain
// picture at full opacity.
TEST_F(LockPopupLook, UnlockWithoutAVideoLooksDisabled) {
    LockLayer* lock = open();
    pe::MenuItemSprite* button = unlock(lock);
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->isEnabled());
    const pe::Node* off = button->getDisabledImage();
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->isVisible());
    EXPECT_FALSE(button->getNormalImage()->isVisible());
    EXPECT_EQ(off->getDisplayedOpacity(), PictureButton::kDisabledOpacity);
    EXPECT_EQ(off->getDisplayedColor(), kPressedTint);

    video_.available = true;
    video_.reportVideoAdAvailable();
    ASSERT_TRUE(button->isEnabled());
    EXPECT_FALSE(off->isVisible());
    EXPECT_TRUE(button->getNormalImage()->isVisible());
    EXPECT_EQ(button->getNormalImage()->getDisplayedOpacity(), 255);
}

struct NoteCase {
    const char* name;
    bool japanese;
    const char* note;
};

class LockFailureNote : public LockPopupLook, public ::testing::WithParamInterface<NoteCase> {};

// A video that closes unwatched: the note in the language the game is played in.
TEST_P(LockFailureNote, IsInTheGamesLanguage) {
    setJapanese(GetParam().japanese);
    video_.available = true;
    video_.showResult = false;
    LockLayer* lock = open();
    tapNode(unlock(lock));
    auto* note = lock->getChildByTag<pe::Label>(LockLayer::kNoteTag);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getString(), GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(Languages, LockFailureNote,
                         ::testing::Values(NoteCase{"English", false, "Could not play the video."},
                                           NoteCase{"Japanese", true, "動画視聴に失敗しました"}),
                         [](const ::testing::TestParamInfo<NoteCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace game::test
