#include <functional>
#include <ostream>
#include <string>

#include "Engine/Scene/SpriteFrameCache.h"
#include "tests/Classes/Game/Layers/Player/PlayerSpriteFixture.h"
#include "tests/support/LogCapture.h"

namespace game::test {
namespace {

TEST_F(PlayerSpriteTest, AMadeSpriteShowsTheFirstWalkingFrame) {
    EXPECT_TRUE(shows("main_char_walk_1.png"));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(audio().effects.empty());
}

// Each state's picture a little after the call, and the only sound it plays.
struct StateCase {
    const char* name;
    void (PlayerSprite::*op)();
    int framesAfter;  // at 1/60 s
    const char* picture;
    const char* sound;  // nullptr: none
    int soundCount;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerStatePicture : public PlayerSpriteTest,
                           public ::testing::WithParamInterface<StateCase> {};

TEST_P(PlayerStatePicture, ShowsItsPictureAndPlaysItsSound) {
    const StateCase& c = GetParam();
    std::invoke(c.op, sprite);
    steps(c.framesAfter);
    EXPECT_TRUE(shows(c.picture));
    if (c.sound == nullptr) {
        EXPECT_TRUE(audio().effects.empty());
    } else {
        EXPECT_EQ(effectCount(c.sound), c.soundCount);
        EXPECT_EQ(static_cast<int>(audio().effects.size()), c.soundCount);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, PlayerStatePicture,
    ::testing::Values(
        // 0.25 s into the walk: the third picture, one footstep (at 0.1 s).
        StateCase{"Walk", &PlayerSprite::walk, 15, "main_char_walk_3.png", "SE_Walk.mp3", 1},
        // The jump plays its two pictures once and stays on the second.
        StateCase{"Jump", &PlayerSprite::jump, 60, "main_char_jump_2.png", "SE_Jump.wav", 1},
        StateCase{"JumpStart", &PlayerSprite::jump, 3, "main_char_jump_1.png", "SE_Jump.wav", 1},
        StateCase{"Drop", &PlayerSprite::drop, 60, "main_char_jump_2.png", nullptr, 0},
        StateCase{"Fly", &PlayerSprite::fly, 30, "main_char_fly_1.png", "SE_Fly.wav", 1},
        StateCase{"Fall", &PlayerSprite::fall, 30, "main_char_fly_2.png", nullptr, 0},
        StateCase{"Enter", &PlayerSprite::enter, 30, "main_char_enter_1.png", nullptr, 0},
        StateCase{"Die", &PlayerSprite::die, 30, "main_char_die_1.png", "SE_Die.wav", 1},
        StateCase{"Goal", &PlayerSprite::goal, 30, "main_char_goal_1.png", nullptr, 0},
        StateCase{"Stay", &PlayerSprite::stay, 30, "main_char_walk_2.png", nullptr, 0}),
    [](const ::testing::TestParamInfo<StateCase>& p) { return std::string(p.param.name); });

// Footsteps: the first 0.1 s after the walk starts, then one every 0.2 s.
TEST_F(PlayerSpriteTest, FootstepsComeEveryFifthOfASecond) {
    struct Mark {
        int frame;  // cumulative, at 1/60 s
        int steps;
    };
    sprite->walk();
    for (const Mark m :
         {Mark{5, 0}, Mark{6, 1}, Mark{17, 1}, Mark{18, 2}, Mark{60, 5}, Mark{120, 10}}) {
        steps(m.frame - frames);
        EXPECT_EQ(effectCount("SE_Walk.mp3"), m.steps) << "at frame " << m.frame;
    }
}

// A jump, or any other state, ends the footstep loop.
TEST_F(PlayerSpriteTest, JumpingEndsTheFootsteps) {
    sprite->walk();
    steps(21);  // 0.35 s: two footsteps
    ASSERT_EQ(effectCount("SE_Walk.mp3"), 2);
    sprite->jump();
    steps(180);
    EXPECT_EQ(effectCount("SE_Walk.mp3"), 2);
    EXPECT_EQ(effectCount("SE_Jump.wav"), 1);
}

// Walking again restarts the loop from its beginning (no double loop).
TEST_F(PlayerSpriteTest, WalkingTwiceKeepsOneFootstepLoop) {
    sprite->walk();
    steps(3);
    sprite->walk();
    steps(60);
    EXPECT_EQ(effectCount("SE_Walk.mp3"), 5);
}

// Death: a hop of 42, then a fall to y -30 at the x of the moment of death.
struct DieCase {
    const char* name;
    Point2D at;
};

void PrintTo(const DieCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerDeath : public PlayerSpriteTest, public ::testing::WithParamInterface<DieCase> {};

TEST_P(PlayerDeath, HopsThenFallsOutOfTheBottomKeepingItsX) {
    const Point2D at = GetParam().at;
    sprite->setPosition(at);
    sprite->die();
    steps(9);  // 0.15 s: the top of the hop
    EXPECT_FLOAT_EQ(sprite->getPositionY(), at.y + 42.0f);
    steps(6);  // the pause
    EXPECT_FLOAT_EQ(sprite->getPositionY(), at.y + 42.0f);
    steps(21);  // 0.35 s of fall
    EXPECT_FLOAT_EQ(sprite->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), -30.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    steps(60);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), -30.0f);
    EXPECT_EQ(effectCount("SE_Die.wav"), 1);
}

INSTANTIATE_TEST_SUITE_P(Heights, PlayerDeath,
                         ::testing::Values(DieCase{"High", {53, 400}}, DieCase{"Ground", {53, 122}},
                                           DieCase{"Pit", {80, 20}},
                                           DieCase{"BelowTheScreen", {120, -50}}),
                         [](const ::testing::TestParamInfo<DieCase>& p) {
                             return std::string(p.param.name);
                         });

// stay and movieStay show the same still picture and stop whatever ran, a movie motion
// included (so its report never comes).
struct StillCase {
    const char* name;
    void (PlayerSprite::*op)();
};

void PrintTo(const StillCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerStill : public PlayerSpriteTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(PlayerStill, ShowsTheStandingPictureAndStopsEverything) {
    sprite->walk();
    sprite->movieJump();
    steps(6);
    const Point2D mid = sprite->getPosition();
    std::invoke(GetParam().op, sprite);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(shows("main_char_walk_2.png"));
    steps(60);
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_EQ(sprite->getPosition(), mid);
    EXPECT_TRUE(shows("main_char_walk_2.png"));
}

INSTANTIATE_TEST_SUITE_P(Operations, PlayerStill,
                         ::testing::Values(StillCase{"Stay", &PlayerSprite::stay},
                                           StillCase{"MovieStay", &PlayerSprite::movieStay}),
                         [](const ::testing::TestParamInfo<StillCase>& p) {
                             return std::string(p.param.name);
                         });

// Without the game sheet every frame is missing: the sprite logs, draws nothing and goes on.
TEST_F(PlayerSpriteTest, MissingPicturesAreLoggedAndPlayGoesOn) {
    pe::SpriteFrameCache::getInstance().removeSpriteFramesFromFile("main_gameimage.plist");
    ASSERT_FALSE(pe::SpriteFrameCache::getInstance().hasSpriteFrame("main_char_walk_1.png"));
    LogCapture log;
    auto bare = PlayerSprite::create();
    ASSERT_NE(bare, nullptr);
    PlayerSprite* runner = scene()->addChild(std::move(bare));
    runner->setDelegate(&recorder);
    EXPECT_EQ(runner->getSpriteFrame(), nullptr);
    EXPECT_TRUE(log.contains("main_char_walk_1.png"));
    runner->walk();
    runner->movieJump();
    steps(30);
    runner->die();
    steps(60);
    EXPECT_FLOAT_EQ(runner->getPositionY(), -30.0f);
    ASSERT_EQ(recorder.reports.size(), 1u);  // the motion still ran and reported
}

}  // namespace
}  // namespace game::test
