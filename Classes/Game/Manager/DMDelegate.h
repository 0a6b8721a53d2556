#pragma once

#include "Engine/Base/Point2D.h"

// What the run simulation asks of the game screen. View positions are course positions minus
// the scrolled distance; y is shared (the view does not scroll vertically).
class DMDelegate {
  public:
    virtual ~DMDelegate() = default;

    // Build the backgrounds for that look and hand them to DataManager::setBackDelegate.
    virtual void initBackGrounds(int backgroundType) = 0;
    // 0 walk, 1 jump, 2 drop, 3 fly, 4 fall, 5 enter, 6 die, 7 goal.
    virtual void animatePlayer(int code) = 0;
    // Scripted motions: 0 jump into a pipe, 1 descend, 2 ascend, 3 walk, 4 stay, 5 goal.
    // The ends of 0, 1, 2 and 5 are reported back (updateSwitchingStatus/updateEndingStatus).
    virtual void movePlayer(int code) = 0;
    virtual void setPlayerPosition(const Point2D& viewPosition) = 0;
    virtual void setPlayerPositionX(float viewX) = 0;
    virtual void setPlayerPositionY(float y) = 0;
    // The run is lost; stop stepping it.
    virtual void killPlayer() = 0;
    // The head hit a ceiling this frame.
    virtual void boundPlayer() = 0;
    // The run is cleared; stop stepping it.
    virtual void reachPlayerGoal() = 0;
    // Progress 0..100 (not clamped).
    virtual void updatePercentage(float percent) = 0;
    virtual void showSwitchText(int actionType) = 0;
    virtual void showDamageEffect(const Point2D& viewPosition) = 0;
    virtual void ringBestRecordSoundEffect() = 0;
    // The ending's closing effect starts around that view point; report its end with
    // updateEndingStatus(4).
    virtual void showDarkLayer(const Point2D& viewPosition) = 0;
    virtual void updateDarkLayer(float dt) = 0;
    virtual void onReportStartEndingMovie() = 0;
};
