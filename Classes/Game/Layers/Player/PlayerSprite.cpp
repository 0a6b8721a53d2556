#include "Classes/Game/Layers/Player/PlayerSprite.h"

#include <string>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Game/Layers/Player/PlayerDelegate.h"
#include "Classes/Game/Manager/PresentationCodes.h"
#include "Classes/Game/Manager/PresentationTimings.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/SpriteFrameCache.h"

namespace {

namespace T = PresentationTimings;

constexpr const char* kWalkFrames = "main_char_walk_%d.png";
constexpr const char* kJumpFrames = "main_char_jump_%d.png";
constexpr const char* kFlyFrames = "main_char_fly_%d.png";
constexpr const char* kEnterFrames = "main_char_enter_%d.png";
constexpr const char* kDieFrames = "main_char_die_%d.png";
constexpr const char* kGoalFrames = "main_char_goal_%d.png";

// Each pose's picture: frame template and number.
struct PoseFrame {
    const char* nameTemplate;
    int number;
};
constexpr PoseFrame kPoseFrames[] = {
    {kWalkFrames, 1},  {kWalkFrames, 2}, {kFlyFrames, 1},  {kFlyFrames, 2},
    {kEnterFrames, 1}, {kDieFrames, 1},  {kGoalFrames, 1},
};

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
    static_assert(std::size(kPoseFrames) == kPoseCount);
    runLoop = keepAction(
        pe::repeatForever(CommonFunction::createAnimate(kWalkFrames, 1, 4, kRunFrameSeconds)));
    footsteps = keepAction(pe::repeatForever(
        pe::sequence(pe::delay(kFootstepHalfSeconds),
                     pe::call([] { CommonFunction::myEffectPlayWithFile(kWalkSound); }),
                     pe::delay(kFootstepHalfSeconds))));
    jumpPictures = keepAction(CommonFunction::createAnimate(kJumpFrames, 1, 2, kRunFrameSeconds));
    movieWalkLoop = keepAction(pe::repeatForever(
        CommonFunction::createAnimate(kWalkFrames, 1, 4, kMovieWalkFrameSeconds)));
    // A missing frame is logged by the cache; the sprite then draws nothing until a picture
    // that exists is shown.
    pe::SpriteFrameCache& cache = pe::SpriteFrameCache::getInstance();
    for (std::size_t i = 0; i < kPoseCount; ++i) {
        const PoseFrame& p = kPoseFrames[i];
        poses[i] = cache.getSpriteFrameByName(CommonFunction::frameName(p.nameTemplate, p.number));
    }
    showPose(kPoseWalk);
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

void PlayerSprite::showPose(Pose pose) {
    std::shared_ptr<pe::SpriteFrame>& frame = poses[pose];
    if (!frame) {
        const PoseFrame& p = kPoseFrames[pose];
        frame = pe::SpriteFrameCache::getInstance().getSpriteFrameByName(
            CommonFunction::frameName(p.nameTemplate, p.number));
    }
    setSpriteFrame(frame);  // null: draws nothing, as a missing picture should
}

// ---------------------------------------------------------------- states

void PlayerSprite::walk() {
    stopEverything();
    runKeptAction(runLoop);
    runKeptAction(footsteps);
}

void PlayerSprite::jump() {
    stopEverything();
    runKeptAction(jumpPictures);
    CommonFunction::myEffectPlayWithFile(kJumpSound);
}

void PlayerSprite::drop() {
    stopEverything();
    runKeptAction(jumpPictures);
}

void PlayerSprite::fly() {
    stopEverything();
    showPose(kPoseFly);
    CommonFunction::myEffectPlayWithFile(kFlySound);
}

void PlayerSprite::fall() {
    stopEverything();
    showPose(kPoseFall);
}

void PlayerSprite::enter() {
    stopEverything();
    showPose(kPoseEnter);
}

void PlayerSprite::die() {
    stopEverything();
    showPose(kPoseDie);
    // The fall keeps the x of the moment of death, whatever moves the sprite meanwhile.
    const float x = getPositionX();
    runAction(pe::sequence(pe::moveBy(kDieHopSeconds, Point2D(0.0f, kDieHopHeight)),
                           pe::delay(kDiePauseSeconds),
                           pe::moveTo(kDieFallSeconds, Point2D(x, kDieEndY))));
    CommonFunction::myEffectPlayWithFile(kDieSound);
}

void PlayerSprite::goal() {
    stopEverything();
    showPose(kPoseGoal);
}

void PlayerSprite::stay() {
    stopEverything();
    showPose(kPoseStand);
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
    runKeptAction(movieWalkLoop);
}

void PlayerSprite::movieStay() {
    stay();
}

void PlayerSprite::movieGoal() {
    stopEverything();
    // The pose is set here rather than through goal(), which would stop this very sequence
    // and lose the report.
    runAction(pe::sequence(pe::delay(T::kGoalWaitSeconds), pe::call([this] {
                               showPose(kPoseGoal);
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
