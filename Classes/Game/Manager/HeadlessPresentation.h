#pragma once

#include <optional>

#include "Classes/Game/Manager/DMDelegate.h"
#include "Classes/Game/Manager/MotionTimer.h"
#include "Classes/Game/Manager/SpotlightClosing.h"
#include "Engine/Base/IntervalStep.h"
#include "Engine/Base/Point2D.h"

class DataManager;

// Answers the run simulation as the game screen does, without drawing: the player sprite's
// scripted motions report their end after the sprite's durations, the ending's closing
// spotlight shrinks by the overlay's rule and reports, and the run stops being stepped on a
// kill or at the goal.
//
// Clock, as the engine runs a display frame: call advanceMotions(dt) first in each display
// frame (the engine steps actions before scheduled calls, so a motion's end reaches the
// simulation before that frame's update), then the frame's DataManager::update if the step is
// due. A motion started during a frame (by a report or inside the update) first advances in the
// next display frame.
class HeadlessPresentation : public DMDelegate {
  public:
    enum class Outcome { Running, Cleared, Killed };

    explicit HeadlessPresentation(DataManager* manager) : manager_(manager) {}

    void setManager(DataManager* manager) { manager_ = manager; }
    // The action phase of one display frame of dt seconds.
    void advanceMotions(float dt);
    // A whole display frame up to its update: the action phase, then the step rule. True when
    // the caller is to call DataManager::update(elapsed) now (never once the run has ended,
    // a report in this very frame included).
    bool beginDisplayFrame(float frameTime, IntervalStep& stepRule, float& elapsed) {
        advanceMotions(frameTime);
        return isStepping() && stepRule.advance(frameTime, elapsed);
    }
    // The restart from an area border begins with the runner rising out of the exit pipe.
    void startRestartAscent();

    Outcome getOutcome() const { return outcome_; }
    bool isStepping() const { return outcome_ == Outcome::Running; }
    // View position of the hit that ended the run, if any.
    const std::optional<Point2D>& getDamageViewPosition() const { return damage_; }
    float getPercentage() const { return percentage_; }
    int getBumps() const { return bumps_; }
    int getBestRecordRings() const { return bestRecordRings_; }
    int getLastAnimation() const { return lastAnimation_; }
    bool isSpotlightClosing() const { return spot_.getIsScaling(); }
    float getSpotlightRadius() const { return spot_.getHoleRadius(); }

    // DMDelegate
    void initBackGrounds(int) override {}
    void animatePlayer(int code) override { lastAnimation_ = code; }
    void movePlayer(int code) override;
    void setPlayerPosition(const Point2D&) override {}
    void setPlayerPositionX(float) override {}
    void setPlayerPositionY(float) override {}
    void killPlayer() override { outcome_ = Outcome::Killed; }
    void boundPlayer() override { ++bumps_; }
    void reachPlayerGoal() override { outcome_ = Outcome::Cleared; }
    void updatePercentage(float percent) override { percentage_ = percent; }
    void showSwitchText(int) override {}
    void showDamageEffect(const Point2D& viewPosition) override { damage_ = viewPosition; }
    void ringBestRecordSoundEffect() override { ++bestRecordRings_; }
    void showDarkLayer(const Point2D& viewPosition) override;
    void updateDarkLayer(float dt) override;
    void onReportStartEndingMovie() override {}

  private:
    struct Motion {
        int code = -1;
        MotionTimer timer;
        bool active = false;
    };

    void report(int code);

    DataManager* manager_;
    Motion motion_;
    Outcome outcome_ = Outcome::Running;
    std::optional<Point2D> damage_;
    float percentage_ = 0.0f;
    int bumps_ = 0;
    int bestRecordRings_ = 0;
    int lastAnimation_ = -1;
    bool spotShown_ = false;
    SpotlightClosing spot_{0.0f};
};
