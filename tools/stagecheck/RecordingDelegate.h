#pragma once

#include "Classes/Game/Manager/DMDelegate.h"
#include "Classes/Game/Manager/HeadlessPresentation.h"
#include "tools/stagecheck/UpdateSequence.h"

// Stands between a recorded run's simulation and its headless presentation: passes every call
// on unchanged and tells the recording which scripted motions the simulation starts, and
// whether that happened in a frame's action phase (inside a motion's report) or elsewhere.
class RecordingDelegate : public DMDelegate {
  public:
    RecordingDelegate(HeadlessPresentation& presentation, UpdateSequence& sequence,
                      const bool& inMotionPhase)
        : to_(presentation), sequence_(sequence), inMotionPhase_(inMotionPhase) {}

    void initBackGrounds(int type) override { to_.initBackGrounds(type); }
    void animatePlayer(int code) override { to_.animatePlayer(code); }
    void movePlayer(int code) override {
        sequence_.onMotion(code, inMotionPhase_);
        to_.movePlayer(code);
    }
    void setPlayerPosition(const Point2D& p) override { to_.setPlayerPosition(p); }
    void setPlayerPositionX(float x) override { to_.setPlayerPositionX(x); }
    void setPlayerPositionY(float y) override { to_.setPlayerPositionY(y); }
    void killPlayer() override { to_.killPlayer(); }
    void boundPlayer() override { to_.boundPlayer(); }
    void reachPlayerGoal() override { to_.reachPlayerGoal(); }
    void updatePercentage(float percent) override { to_.updatePercentage(percent); }
    void showSwitchText(int type) override { to_.showSwitchText(type); }
    void showDamageEffect(const Point2D& p) override { to_.showDamageEffect(p); }
    void ringBestRecordSoundEffect() override { to_.ringBestRecordSoundEffect(); }
    void showDarkLayer(const Point2D& p) override { to_.showDarkLayer(p); }
    void updateDarkLayer(float dt) override { to_.updateDarkLayer(dt); }
    void onReportStartEndingMovie() override { to_.onReportStartEndingMovie(); }

  private:
    HeadlessPresentation& to_;
    UpdateSequence& sequence_;
    const bool& inMotionPhase_;
};
