// What the game layer makes of the simulation's reports and of the ends of touches: the area
// banner and the damage effect (one at a time, each for its set time), the run's sounds, the
// ending movie's fanfare, and which ends of touches reach the run.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Data/PlayerData.h"
#include "Classes/Game/Data/PlayerLogic.h"
#include "Classes/Game/Layers/GameLayer.h"
#include "Classes/Game/Layers/Hud/ControllerSprite.h"
#include "Engine/Scene/Director.h"
#include "tests/Classes/Game/Layers/GameScreenFixture.h"

namespace game::test {
namespace {

int childrenTagged(const pe::Node* parent, int tag) {
    int n = 0;
    for (const auto& child : parent->getChildren()) {
        n += child->getTag() == tag ? 1 : 0;
    }
    return n;
}

struct BannerCase {
    const char* name;
    bool japanese;
    int actionType;
    const char* frame;
};

void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << c.name;
}

class AreaBanner : public GameScreenTest, public testing::WithParamInterface<BannerCase> {};

// Shown 1.5 s, faded out in 0.5 s, then gone; a second one waits until the first has gone.
TEST_P(AreaBanner, ShowsOneAtATimeForTwoSeconds) {
    const BannerCase& c = GetParam();
    setJapanese(c.japanese);
    GameLayer* game = open()->getGameLayer();
    game->showSwitchText(c.actionType);
    const pe::Node* banner = game->getChildByTag(GameLayer::kSwitchTextTag);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(showsSpriteFrame(banner, c.frame));
    EXPECT_EQ(banner->getLocalZOrder(), GameLayer::kSwitchTextTag);
    EXPECT_FLOAT_EQ(banner->getPositionX(), 160.0f);
    EXPECT_FLOAT_EQ(banner->getPositionY(), 480.0f * 0.85f);

    game->showSwitchText((c.actionType + 1) % 3);  // the next area's, too soon
    EXPECT_EQ(childrenTagged(game, GameLayer::kSwitchTextTag), 1);
    EXPECT_EQ(game->getChildByTag(GameLayer::kSwitchTextTag), banner);
    run(1.4f);
    ASSERT_EQ(game->getChildByTag(GameLayer::kSwitchTextTag), banner) << "gone too early";
    EXPECT_EQ(banner->getOpacity(), 255) << "it fades before 1.5 s";
    run(0.35f);  // 1.75 s: half-way through the fade
    ASSERT_EQ(game->getChildByTag(GameLayer::kSwitchTextTag), banner) << "gone too early";
    EXPECT_NEAR(banner->getOpacity(), 127.5f, 10.0f);
    run(0.3f);  // 2.05 s
    EXPECT_EQ(game->getChildByTag(GameLayer::kSwitchTextTag), nullptr);

    game->showSwitchText(c.actionType);
    EXPECT_NE(game->getChildByTag(GameLayer::kSwitchTextTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, AreaBanner,
    testing::Values(BannerCase{"SingleJump", false, 0, "main_switch_text_en_0.png"},
                    BannerCase{"MultiJump", false, 1, "main_switch_text_en_1.png"},
                    BannerCase{"Fly", false, 2, "main_switch_text_en_2.png"},
                    BannerCase{"FlyInJapanese", true, 2, "main_switch_text_jp_2.png"}),
    [](const testing::TestParamInfo<BannerCase>& p) { return std::string(p.param.name); });

// Grows to 1.2 in 0.1 s, then shrinks to 0.4 while fading out in 0.5 s and goes; the phone
// vibrates once for each effect shown, and a hit while one shows starts nothing.
TEST_F(GameScreenTest, TheDamageEffectShowsOneAtATimeAndVibrates) {
    GameLayer* game = open()->getGameLayer();
    game->showDamageEffect(Point2D(80.0f, 200.0f));
    const pe::Node* effect = game->getChildByTag(GameLayer::kDamageTag);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(showsSpriteFrame(effect, "main_effect_damage.png"));
    EXPECT_EQ(effect->getLocalZOrder(), GameLayer::kDamageTag);
    EXPECT_FLOAT_EQ(effect->getPositionX(), 80.0f);
    EXPECT_FLOAT_EQ(effect->getPositionY(), 200.0f);
    EXPECT_EQ(calls("vibrate()"), 1);

    game->showDamageEffect(Point2D(90.0f, 210.0f));
    EXPECT_EQ(childrenTagged(game, GameLayer::kDamageTag), 1);
    EXPECT_FLOAT_EQ(effect->getPositionX(), 80.0f);
    EXPECT_EQ(calls("vibrate()"), 1);

    run(0.1f);
    ASSERT_EQ(game->getChildByTag(GameLayer::kDamageTag), effect) << "gone too early";
    EXPECT_NEAR(effect->getScale(), 1.2f, 0.03f);
    EXPECT_EQ(effect->getOpacity(), 255);
    run(0.25f);  // half-way through the shrinking
    ASSERT_EQ(game->getChildByTag(GameLayer::kDamageTag), effect) << "gone too early";
    EXPECT_NEAR(effect->getScale(), 0.8f, 0.05f);
    EXPECT_NEAR(effect->getOpacity(), 127.5f, 12.0f);
    run(0.3f);  // 0.65 s
    EXPECT_EQ(game->getChildByTag(GameLayer::kDamageTag), nullptr);

    game->showDamageEffect(Point2D(100.0f, 220.0f));
    EXPECT_NE(game->getChildByTag(GameLayer::kDamageTag), nullptr);
    EXPECT_EQ(calls("vibrate()"), 2);
}

struct SoundCase {
    const char* name;
    std::function<void(GameLayer&)> report;
    const char* effect;
};

void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

class RunSound : public GameScreenTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(RunSound, IsPlayedOnceAndOnlyWithTheSoundOn) {
    const SoundCase& c = GetParam();
    GameLayer* game = open()->getGameLayer();
    audio().effects.clear();
    c.report(*game);
    EXPECT_EQ(audio().effects, std::vector<std::string>{c.effect});

    PrivateUserDefault::setSound(false);
    audio().effects.clear();
    c.report(*game);
    EXPECT_TRUE(audio().effects.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, RunSound,
    testing::Values(SoundCase{"AWallBump", [](GameLayer& g) { g.boundPlayer(); }, "SE_Wall.mp3"},
                    SoundCase{"ANewBestRecord", [](GameLayer& g) { g.ringBestRecordSoundEffect(); },
                              "SE_BestRecord.mp3"},
                    SoundCase{"TheClosingCurtain",
                              [](GameLayer& g) { g.showDarkLayer(Point2D(120.0f, 200.0f)); },
                              "SE_CloseCurtain.mp3"},
                    SoundCase{"TheEndingFanfare",
                              [](GameLayer& g) { g.onReportStartEndingMovie(); },
                              "SE_Fanfare.mp3"}),
    [](const testing::TestParamInfo<SoundCase>& p) { return std::string(p.param.name); });

// The ending movie: the music stops for the fanfare and the controller goes from the screen.
TEST_F(GameScreenTest, TheEndingMovieHidesTheControllerAndPausesTheMusic) {
    GameScene* screen = open();
    start();
    GameLayer* game = screen->getGameLayer();
    const pe::Node* controller = game->getChildByTag(GameLayer::kControllerTag);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->isVisible());
    ASSERT_EQ(audio().musicState, pe::SilentAudio::MusicState::Playing);
    game->onReportStartEndingMovie();
    EXPECT_FALSE(controller->isVisible());
    EXPECT_EQ(audio().musicState, pe::SilentAudio::MusicState::Paused);
}

enum class Moment { BeforeTheStart, DuringTheRun, AfterTheEnd, WhilePaused };

struct TouchEndCase {
    const char* name;
    Moment moment;
    bool reachesTheRun;
    bool releasesTheLook;
};

void PrintTo(const TouchEndCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchEnd : public GameScreenTest, public testing::WithParamInterface<TouchEndCase> {};

// The end of a touch reaches the run only from the start to the end of the run and not while
// the game is paused; the controller's look is released whenever the game is not paused.
TEST_P(TouchEnd, ReachesTheRunOnlyWhileTouchesAreActive) {
    const TouchEndCase& c = GetParam();
    GameScene* screen = open();
    GameLayer* game = screen->getGameLayer();
    if (c.moment != Moment::BeforeTheStart) {
        game->startGame();
    }
    if (c.moment == Moment::AfterTheEnd) {
        game->endGame(false);
    }
    // A runner flying upward in a fly area, which the end of a touch turns into a fall.
    DataManager& run = manager(screen);
    run.setIsTouchEnabled(true);
    PlayerData& player = *run.getPlayer();
    player.actionType = 2;
    PlayerLogic::setPlayerFly(player);
    ASSERT_TRUE(PlayerLogic::isPlayerRising(player));
    auto* controller = game->getChildByTag<ControllerSprite>(GameLayer::kControllerTag);
    controller->deactivate();

    if (c.moment == Moment::WhilePaused) {
        pe::Director::getInstance().pause();
    }
    game->touchEnded(Point2D(10.0f, 10.0f));
    pe::Director::getInstance().resume();
    EXPECT_EQ(!PlayerLogic::isPlayerRising(player), c.reachesTheRun);
    EXPECT_EQ(controller->getIsActive(), c.releasesTheLook);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, TouchEnd,
    testing::Values(TouchEndCase{"BeforeTheStart", Moment::BeforeTheStart, false, true},
                    TouchEndCase{"DuringTheRun", Moment::DuringTheRun, true, true},
                    TouchEndCase{"AfterTheEnd", Moment::AfterTheEnd, false, true},
                    TouchEndCase{"WhilePaused", Moment::WhilePaused, false, false}),
    [](const testing::TestParamInfo<TouchEndCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace game::test
