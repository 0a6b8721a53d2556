#pragma once

#include <map>

// The loading overlay's count from 0 to 100 percent at 25 percent a second, standing still
// for a short pause at each of three thresholds. Engine-free; seconds and percent.
class LoadingProgress {
  public:
    static constexpr float kRate = 25.0f;  // percent per second
    static constexpr float kFull = 100.0f;

    // Threshold percentage -> remaining pause in seconds. A pause is taken while its remaining
    // time is not below 0.
    using DelayTimes = std::map<int, float>;

    // The three pauses, drawn from CommonFunction's random source: thresholds 45..54, 70..79
    // and 90..96 with pauses of 0.4..0.6, 0.35..0.45 and 0.5..0.7 s in steps of 0.05 s.
    static DelayTimes randomDelayTimes();

    LoadingProgress() = default;
    explicit LoadingProgress(DelayTimes delays) : delayTimes(std::move(delays)) {}

    // One step of dt seconds: a pending pause at a passed threshold absorbs it, otherwise the
    // count grows (capped at 100). True on the step that reaches 100; later steps do nothing.
    bool update(float dt);

    float getProgress() const { return progress; }
    // What the label shows: the whole part of the count.
    int getShownPercent() const { return static_cast<int>(progress); }
    bool getIsComplete() const { return progress >= kFull; }
    const DelayTimes& getDelayTimes() const { return delayTimes; }

  private:
    DelayTimes delayTimes;
    float progress = 0.0f;
};
