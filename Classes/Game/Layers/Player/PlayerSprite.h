#pragma once

#include <memory>

#include "Engine/Scene/Sprite.h"

class PlayerDelegate;

// The runner on screen: its pictures and sounds for each state of the run, and the short
// scripted motions of the movies, whose ends it reports to its delegate with the movie step
// they complete. The game layer places it (anchor at the feet); the movie motions are relative
// to where it was last placed. Every state operation first stops everything running on the
// sprite, so at most one state plays at a time. Times in seconds, distances in design units.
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
    void stopEverything();
    void showFrame(const char* nameTemplate, int n);
    void reportSwitching(int status);
    void reportEnding(int status);

    PlayerDelegate* delegate = nullptr;
};
