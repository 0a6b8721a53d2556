#include "Classes/Game/Layers/Player/PlayerSprite.h"

#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Game/Layers/Player/PlayerDelegate.h"
#include "Classes/Game/Manager/PresentationCodes.h"
#include "Classes/Game/Manager/PresentationTimings.h"
#include "Engine/Scene/Actions.h"

namespace {

namespace T = PresentationTimings;

constexpr const char* kWalkFrames = "main_char_walk_%d.png";
constexpr const char* kJumpFrames = "main_char_jump_%d.png";
constexpr const char* kFlyFrames = "main_char_fly_%d.png";
constexpr const char* kEnterFrames = "main_char_enter_%d.png";
constexpr const char* kDieFrames = "main_char_die_%d.png";
constexpr const char* kGoalFrames = "main_char_goal_%d.png";

// Built once, so the footstep loop hands the sound request no temporary string.
const std::string kWalkSound = "SE_Walk.mp3";
const std::string kJumpSound = "SE_Jump.wav";
const std::string kFlySound = "SE_Fly.wav";
const std::string kDieSound = "SE_Die.wav";
const std::string kPipeSound = "SE_Pipe.mp3";
const std::string kPeaceSound = "SE_Peace.mp3";

// Seconds per picture: the running pace, and the half pace of the movies' slow walk.
constexpr float kRunFrameSeconds = 0.1f;
constexpr float kMovieWalkFrameSeconds = 0.2f;
// A footstep every 0.2 s, the first 0.1 s after the walk starts.
constexpr float kFootstepHalfSeconds = 0.1f;

// The jump into the entrance pipe: an arc to the pipe's mouth.
constexpr float kMovieJumpDx = 55.0f;
constexpr float kMovieJumpDy = 51.0f;
constexpr float kMovieJumpHeight = 58.0f;
// How far the runner sinks into, or rises out of, a pipe.
constexpr float kPipeDepth = 24.0f;

// Death: a hop up, a pause, then a fall out of the bottom of the screen.
constexpr float kDieHopHeight = 42.0f;
constexpr float kDieHopSeconds = 0.15f;
constexpr float kDiePauseSeconds = 0.1f;
constexpr float kDieFallSeconds = 0.35f;
constexpr float kDieEndY = -30.0f;

}  // namespace

std::unique_ptr<PlayerSprite> PlayerSprite::create() {
    std::unique_ptr<PlayerSprite> sprite(new PlayerSprite());
    if (!sprite->init()) {
        return nullptr;
    }
    return sprite;
}

bool PlayerSprite::init() {
    // A missing frame is logged by the cache; the sprite then draws nothing until a picture
    // that exists is shown.
    showFrame(kWalkFrames, 1);
    return true;
}

void PlayerSprite::setDelegate(PlayerDelegate* value) {
    delegate = value;
}

PlayerDelegate* PlayerSprite::getDelegate() const {
    return delegate;
}

void PlayerSprite::stopEverything() {
    stopAllActions();
}

void PlayerSprite::showFrame(const char* nameTemplate, int n) {
    setSpriteFrame(CommonFunction::frameName(nameTemplate, n));
}

// ---------------------------------------------------------------- states

void PlayerSprite::walk() {
    stopEverything();
    runAction(
        pe::repeatForever(CommonFunction::createAnimate(kWalkFrames, 1, 4, kRunFrameSeconds)));
    runAction(pe::repeatForever(pe::sequence(pe::delay(kFootstepHalfSeconds), pe::call([] {
                                                 CommonFunction::myEffectPlayWithFile(kWalkSound);
                                             }),
                                             pe::delay(kFootstepHalfSeconds))));
}

void PlayerSprite::jump() {
    stopEverything();
    runAction(CommonFunction::createAnimate(kJumpFrames, 1, 2, kRunFrameSeconds));
    CommonFunction::myEffectPlayWithFile(kJumpSound);
}

void PlayerSprite::drop() {
    stopEverything();
    runAction(CommonFunction::createAnimate(kJumpFrames, 1, 2, kRunFrameSeconds));
}

void PlayerSprite::fly() {
    stopEverything();
    showFrame(kFlyFrames, 1);
    CommonFunction::myEffectPlayWithFile(kFlySound);
}

void PlayerSprite::fall() {
    stopEverything();
    showFrame(kFlyFrames, 2);
}

void PlayerSprite::enter() {
    stopEverything();
    showFrame(kEnterFrames, 1);
}

void PlayerSprite::die() {
    stopEverything();
    showFrame(kDieFrames, 1);
    // The fall keeps the x of the moment of death, whatever moves the sprite meanwhile.
    const float x = getPositionX();
    runAction(pe::sequence(pe::moveBy(kDieHopSeconds, Point2D(0.0f, kDieHopHeight)),
                           pe::delay(kDiePauseSeconds),
                           pe::moveTo(kDieFallSeconds, Point2D(x, kDieEndY))));
    CommonFunction::myEffectPlayWithFile(kDieSound);
}

void PlayerSprite::goal() {
    stopEverything();
    showFrame(kGoalFrames, 1);
}

void PlayerSprite::stay() {
    stopEverything();
    showFrame(kWalkFrames, 2);
}

// ---------------------------------------------------------------- movie motions
//
// Each reported motion is one sequence whose last timed action ends the motion; the call that
// follows it does the closing state change and the report in one step. walk() stops every
// action, this sequence included, so a report placed in a call of its own after the walk
// would never run.

void PlayerSprite::movieJump() {
    jump();
    runAction(pe::sequence(
        pe::jumpBy(T::kMovieJumpSeconds, Point2D(kMovieJumpDx, kMovieJumpDy), kMovieJumpHeight),
        pe::call([this] {
            walk();
            reportSwitching(SwitchingStatus::JUMP);
        })));
}

void PlayerSprite::movieDescend() {
    enter();
    runAction(pe::sequence(pe::delay(T::kDescendWaitSeconds),
                           pe::moveBy(T::kDescendSinkSeconds, Point2D(0.0f, -kPipeDepth)),
                           pe::call([this] {
                               setVisible(false);
                               reportSwitching(SwitchingStatus::DESCEND);
                           })));
    // The pipe sound starts as the sinking starts.
    runAction(pe::sequence(pe::delay(T::kDescendWaitSeconds),
                           pe::call([] { CommonFunction::myEffectPlayWithFile(kPipeSound); })));
}

void PlayerSprite::movieAscend() {
    enter();
    setVisible(true);
    CommonFunction::myEffectPlayWithFile(kPipeSound);
    runAction(pe::sequence(pe::moveBy(T::kAscendRiseSeconds, Point2D(0.0f, kPipeDepth)),
                           pe::delay(T::kAscendWaitSeconds), pe::call([this] {
                               walk();
                               reportSwitching(SwitchingStatus::ASCEND);
                           })));
}

void PlayerSprite::movieWalk() {
    stopEverything();
    runAction(pe::repeatForever(
        CommonFunction::createAnimate(kWalkFrames, 1, 4, kMovieWalkFrameSeconds)));
}

void PlayerSprite::movieStay() {
    stay();
}

void PlayerSprite::movieGoal() {
    stopEverything();
    // The pose is set here rather than through goal(), which would stop this very sequence
    // and lose the report.
    runAction(pe::sequence(pe::delay(T::kGoalWaitSeconds), pe::call([this] {
                               showFrame(kGoalFrames, 1);
                               CommonFunction::myEffectPlayWithFile(kPeaceSound);
                           }),
                           pe::delay(T::kGoalPoseSeconds),
                           pe::call([this] { reportEnding(EndingStatus::GOAL); })));
}

void PlayerSprite::reportSwitching(int status) {
    if (delegate != nullptr) {
        delegate->reportSwitchingMovieAnimationDone(status);
    }
}

void PlayerSprite::reportEnding(int status) {
    if (delegate != nullptr) {
        delegate->reportEndingMovieAnimationDone(status);
    }
}
