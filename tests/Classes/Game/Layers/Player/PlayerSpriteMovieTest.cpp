#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "Classes/Game/Manager/PresentationCodes.h"
#include "tests/Classes/Game/Layers/Player/PlayerSpriteFixture.h"

namespace game::test {
namespace {

using Kind = PlayerReport::Kind;
using Operation = void (PlayerSprite::*)();

// The motions that end in a walk, and every operation that is not the ascent.
constexpr Operation kWalkingEnds[] = {&PlayerSprite::movieJump, &PlayerSprite::movieAscend};
constexpr Operation kNotAscend[] = {
    &PlayerSprite::walk,      &PlayerSprite::jump,         &PlayerSprite::drop,
    &PlayerSprite::fly,       &PlayerSprite::fall,         &PlayerSprite::enter,
    &PlayerSprite::goal,      &PlayerSprite::stay,         &PlayerSprite::movieWalk,
    &PlayerSprite::movieStay, &PlayerSprite::movieJump,    &PlayerSprite::movieGoal,
    &PlayerSprite::die,       &PlayerSprite::movieDescend,
};

struct ReportCase {
    const char* name;
    void (PlayerSprite::*motion)();
    Kind kind;
    int status;
    double seconds;  // from the call to the report
};

const ReportCase kReportCases[] = {
    {"MovieJump", &PlayerSprite::movieJump, Kind::Switching, SwitchingStatus::JUMP, 0.3},
    {"MovieDescend", &PlayerSprite::movieDescend, Kind::Switching, SwitchingStatus::DESCEND, 1.15},
    {"MovieAscend", &PlayerSprite::movieAscend, Kind::Switching, SwitchingStatus::ASCEND, 1.15},
    {"MovieGoal", &PlayerSprite::movieGoal, Kind::Ending, EndingStatus::GOAL, 1.4},
};

struct TimingParam {
    ReportCase motion;
    int hz;
};

void PrintTo(const TimingParam& p, std::ostream* os) {
    *os << p.motion.name << " at " << p.hz << " Hz";
}

class PlayerReportTiming : public PlayerSpriteTest,
                           public ::testing::WithParamInterface<TimingParam> {};

// Started between frames (as from the game layer's step, which runs after the actions), a
// motion reports exactly once, in the frame whose end reaches its duration on the virtual
// clock, never earlier.
TEST_P(PlayerReportTiming, ReportsOnceInTheFrameThatReachesTheDuration) {
    const TimingParam& p = GetParam();
    const float frameTime = 1.0f / static_cast<float>(p.hz);
    const int expectedFrame = static_cast<int>(std::lround(p.motion.seconds * p.hz));
    std::invoke(p.motion.motion, sprite);
    steps(expectedFrame - 1, frameTime);
    EXPECT_TRUE(recorder.reports.empty()) << "reported before the motion ended";
    steps(p.hz, frameTime);  // the report frame and a second more
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].frame, expectedFrame);
    EXPECT_EQ(recorder.reports[0].kind, p.motion.kind);
    EXPECT_EQ(recorder.reports[0].status, p.motion.status);
}

std::vector<TimingParam> timingParams() {
    std::vector<TimingParam> out;
    for (const ReportCase& c : kReportCases) {
        for (int hz : {60, 120}) {
            out.push_back({c, hz});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Motions, PlayerReportTiming, ::testing::ValuesIn(timingParams()),
                         [](const ::testing::TestParamInfo<TimingParam>& p) {
                             return std::string(p.param.motion.name) + "At" +
                                    std::to_string(p.param.hz) + "Hz";
                         });

// The report comes after the motion has finished: the runner already stands where the motion
// leaves it, with the visibility it leaves.
struct EndStateCase {
    const char* name;
    void (PlayerSprite::*motion)();
    Point2D offset;  // from the start position
    bool visible;
};

void PrintTo(const EndStateCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerStateAtReport : public PlayerSpriteTest,
                            public ::testing::WithParamInterface<EndStateCase> {};

TEST_P(PlayerStateAtReport, TheMotionIsCompleteWhenItIsReported) {
    const EndStateCase& c = GetParam();
    std::invoke(c.motion, sprite);
    steps(120);
    ASSERT_EQ(recorder.reports.size(), 1u);
    const PlayerReport& r = recorder.reports[0];
    EXPECT_FLOAT_EQ(r.position.x, kStart.x + c.offset.x);
    EXPECT_FLOAT_EQ(r.position.y, kStart.y + c.offset.y);
    EXPECT_EQ(r.visible, c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Motions, PlayerStateAtReport,
    ::testing::Values(EndStateCase{"MovieJump", &PlayerSprite::movieJump, {55, 51}, true},
                      EndStateCase{"MovieDescend", &PlayerSprite::movieDescend, {0, -24}, false},
                      EndStateCase{"MovieAscend", &PlayerSprite::movieAscend, {0, 24}, true},
                      EndStateCase{"MovieGoal", &PlayerSprite::movieGoal, {0, 0}, true}),
    [](const ::testing::TestParamInfo<EndStateCase>& p) { return std::string(p.param.name); });

// The walk that closes movieJump and movieAscend stops every action, the finished motion
// included; the report must still arrive, and the runner must be walking afterwards (its
// footsteps go on).
TEST_F(PlayerSpriteTest, JumpAndAscendWalkAndStillReport) {
    for (const Operation motion : kWalkingEnds) {
        recorder.reports.clear();
        audio().effects.clear();
        std::invoke(motion, sprite);
        steps(70);
        ASSERT_EQ(recorder.reports.size(), 1u);
        const int before = effectCount("SE_Walk.mp3");
        steps(60);
        EXPECT_EQ(effectCount("SE_Walk.mp3"), before + 5) << "not walking after the report";
        EXPECT_EQ(recorder.reports.size(), 1u);
    }
}

// The whole pipe transit as the run drives it: each report starts the next motion from
// inside the report, and every step still reports. A motion started inside a report first
// advances in the next frame.
TEST_F(PlayerSpriteTest, ThePipeTransitAdvancesThroughEveryReport) {
    recorder.onReport = [this](const PlayerReport& r) {
        if (r.status == SwitchingStatus::JUMP) {
            sprite->movieDescend();
        } else if (r.status == SwitchingStatus::DESCEND) {
            sprite->setPosition(53.0f, 122.0f);  // moved to the exit while hidden
        }
    };
    sprite->movieJump();
    steps(18 + 69 + 10);
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[0].frame, 18);
    EXPECT_EQ(recorder.reports[1].status, SwitchingStatus::DESCEND);
    EXPECT_EQ(recorder.reports[1].frame, 18 + 69);
    EXPECT_FALSE(sprite->isVisible());

    sprite->setPosition(53.0f, 150.0f);
    sprite->movieAscend();
    steps(69);
    ASSERT_EQ(recorder.reports.size(), 3u);
    EXPECT_EQ(recorder.reports[2].status, SwitchingStatus::ASCEND);
    EXPECT_TRUE(recorder.reports[2].visible);
    EXPECT_FLOAT_EQ(recorder.reports[2].position.y, 174.0f);
}

TEST_F(PlayerSpriteTest, WithoutADelegateMoviesEndSilently) {
    sprite->setDelegate(nullptr);
    EXPECT_EQ(sprite->getDelegate(), nullptr);
    for (const ReportCase& c : kReportCases) {
        std::invoke(c.motion, sprite);
        steps(90);
    }
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_TRUE(shows("main_char_goal_1.png"));  // the last motion still played
}

// The delegate is read when the motion ends, so one cleared mid-motion gets nothing.
TEST_F(PlayerSpriteTest, ADelegateClearedDuringAMotionGetsNoReport) {
    sprite->movieGoal();
    steps(30);
    sprite->setDelegate(nullptr);
    steps(90);
    EXPECT_TRUE(recorder.reports.empty());
}

// Only movieAscend shows the runner again after movieDescend has hidden it.
TEST_F(PlayerSpriteTest, DescendHidesTheRunnerUntilAnAscent) {
    sprite->movieDescend();
    steps(70);
    ASSERT_FALSE(sprite->isVisible());
    for (const Operation op : kNotAscend) {
        std::invoke(op, sprite);
        steps(30);
        EXPECT_FALSE(sprite->isVisible());
    }
    sprite->movieAscend();
    EXPECT_TRUE(sprite->isVisible());
}

// The pipe sound: on the descent as the sinking starts (after 0.4 s), on the ascent at once.
TEST_F(PlayerSpriteTest, ThePipeSoundStartsWithTheSinkAndWithTheRise) {
    sprite->movieDescend();
    steps(23);
    EXPECT_EQ(effectCount("SE_Pipe.mp3"), 0);
    steps(1);
    EXPECT_EQ(effectCount("SE_Pipe.mp3"), 1);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), kStart.y);  // the sink has not begun
    steps(60);
    sprite->movieAscend();
    EXPECT_EQ(effectCount("SE_Pipe.mp3"), 2);
}

TEST_F(PlayerSpriteTest, TheGoalPoseComesAfterAPause) {
    sprite->walk();
    sprite->movieGoal();
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);  // the walk was stopped
    steps(23);
    EXPECT_FALSE(shows("main_char_goal_1.png"));
    EXPECT_EQ(effectCount("SE_Peace.mp3"), 0);
    steps(1);
    EXPECT_TRUE(shows("main_char_goal_1.png"));
    EXPECT_EQ(effectCount("SE_Peace.mp3"), 1);
    EXPECT_EQ(effectCount("SE_Walk.mp3"), 0);
}

TEST_F(PlayerSpriteTest, TheMovieJumpPlaysTheJumpAndArcs) {
    sprite->movieJump();
    EXPECT_EQ(effectCount("SE_Jump.wav"), 1);
    EXPECT_TRUE(shows("main_char_jump_1.png"));
    steps(9);  // halfway: above the straight line to the pipe's mouth
    EXPECT_GT(sprite->getPositionY(), kStart.y + 51.0f * 0.5f + 50.0f);
    EXPECT_TRUE(shows("main_char_jump_2.png"));
}

// The slow walk of the movies: half the running pace, no footsteps.
TEST_F(PlayerSpriteTest, MovieWalkIsHalfPaceAndSilent) {
    sprite->movieWalk();
    EXPECT_TRUE(shows("main_char_walk_1.png"));
    steps(12);  // 0.2 s
    EXPECT_TRUE(shows("main_char_walk_2.png"));
    steps(36);  // 0.8 s: frame 4 ends, the loop shows frame 1 again
    EXPECT_TRUE(shows("main_char_walk_1.png"));
    steps(60);
    EXPECT_EQ(effectCount("SE_Walk.mp3"), 0);
}

}  // namespace
}  // namespace game::test
