#pragma once

#include <optional>

#include "Classes/Game/Manager/DMDelegate.h"
#include "Engine/Base/Point2D.h"

class DataManager;

// Answers the run simulation as the game screen does, without drawing: scripted runner motions
// report their end after the player sprite's durations, the ending's closing spotlight shrinks
// and reports, and the run stops being stepped on a kill or the goal.
//
// Clock: call afterFrame(dt) after each frame's update. Every motion running at that point
// advances by dt; one whose elapsed time reaches its duration (within 1e-6 s) reports then.
// A motion started by such a report first advances after the next frame.
class HeadlessPresentation : public DMDelegate {
  public:
    // Seconds of each scripted motion of the player sprite.
    static constexpr float kMovieJumpSeconds = 0.3f;
    static constexpr float kDescendSeconds = 1.15f;
    static constexpr float kAscendSeconds = 1.15f;
    static constexpr float kGoalSeconds = 1.4f;
    // The closing spotlight: radius from 0.75 x 480 down to 50 units in 1.5 s.
    static constexpr float kSpotStartRadius = 0.75f * 480.0f;
    static constexpr float kSpotEndRadius = 50.0f;
    static constexpr float kSpotSeconds = 1.5f;

    enum class Outcome { Running, Cleared, Killed };

    explicit HeadlessPresentation(DataManager* manager) : manager_(manager) {}

    void setManager(DataManager* manager) { manager_ = manager; }
    void afterFrame(double dt);
    // The restart from an area border begins with the runner rising out of the exit pipe.
    void startRestartAscent() { movePlayer(2); }

    Outcome getOutcome() const { return outcome_; }
    bool isStepping() const { return outcome_ == Outcome::Running; }
    // View position of the hit that ended the run, if any.
    const std::optional<Point2D>& getDamageViewPosition() const { return damage_; }
    float getPercentage() const { return percentage_; }
    int getBumps() const { return bumps_; }
    int getBestRecordRings() const { return bestRecordRings_; }
    int getLastAnimation() const { return lastAnimation_; }
    bool isSpotlightClosing() const { return spotActive_; }
    float getSpotlightRadius() const { return spotRadius_; }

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
        double duration = 0.0;
        double elapsed = 0.0;
        bool active = false;
        bool startedByReport = false;  // waits one frame before it advances
    };

    void report(int code);

    DataManager* manager_;
    Motion motion_;
    bool inReport_ = false;
    Outcome outcome_ = Outcome::Running;
    std::optional<Point2D> damage_;
    float percentage_ = 0.0f;
    int bumps_ = 0;
    int bestRecordRings_ = 0;
    int lastAnimation_ = -1;
    bool spotActive_ = false;
    double spotElapsed_ = 0.0;
    float spotRadius_ = kSpotStartRadius;
};
