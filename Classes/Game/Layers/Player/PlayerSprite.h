#pragma once

#include <array>
#include <memory>

#include "Engine/Scene/Sprite.h"

class PlayerDelegate;

// The runner on screen: its pictures and sounds for each state of the run, and the short
// scripted motions of the movies, whose ends it reports to its delegate with the movie step
// they complete. The game layer places it (anchor at the feet); the movie motions are relative
// to where it was last placed. Every state operation first stops everything running on the
// sprite, so at most one state plays at a time. Times in seconds, distances in design units.
// The states of play (walk, jump, drop, fly, fall) allocate nothing: their pictures are looked
// up and their loops built once, when the sprite is made (the game's sheet is loaded by then).
class PlayerSprite : public pe::Sprite {
  public:
    // The sprite showing the first walking frame, or nullptr when initialisation fails.
    static std::unique_ptr<PlayerSprite> create();

    // States of the run (animation codes WALK..GOAL, plus the stand-still of the movies).
    void walk();
    void jump();
    void drop();
    void fly();
    void fall();
    void enter();
    void die();
    void goal();
    void stay();

    // Scripted motions (motion codes MOVIE_JUMP..MOVIE_GOAL). movieJump, movieDescend,
    // movieAscend and movieGoal report their step when done, in a later frame update.
    void movieJump();
    void movieDescend();
    void movieAscend();
    void movieWalk();
    void movieStay();
    void movieGoal();

    // Not owned; null means movie steps end without a report.
    virtual void setDelegate(PlayerDelegate* delegate);
    virtual PlayerDelegate* getDelegate() const;

  protected:
    PlayerSprite() = default;
    virtual bool init();

  private:
    // The single pictures the states show.
    enum Pose { kPoseWalk, kPoseStand, kPoseFly, kPoseFall, kPoseEnter, kPoseDie, kPoseGoal };
    static constexpr std::size_t kPoseCount = 7;

    void stopEverything();
    void showPose(Pose pose);
    void reportSwitching(int status);
    void reportEnding(int status);

    PlayerDelegate* delegate = nullptr;
    // Null until found: a picture missing from the sheet is looked up again when next shown.
    std::array<std::shared_ptr<pe::SpriteFrame>, kPoseCount> poses;
    // Kept on the sprite (pe::Node::keepAction) and restarted by the states.
    pe::Action* runLoop = nullptr;        // the walking pictures at the running pace
    pe::Action* footsteps = nullptr;      // a footstep sound every 0.2 s
    pe::Action* jumpPictures = nullptr;   // the two jumping pictures, once
    pe::Action* movieWalkLoop = nullptr;  // the walking pictures at the movies' half pace
};
