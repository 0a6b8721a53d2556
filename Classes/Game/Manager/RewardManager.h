#pragma once

// The facts of the current run that decide whether the continue-from-the-middle reward is
// offered. Reset by initData when a game screen is built; main thread only.
class RewardManager {
  public:
    static RewardManager* getInstance();
    virtual ~RewardManager();
    RewardManager(const RewardManager&) = delete;
    RewardManager& operator=(const RewardManager&) = delete;

    void initData(int stage, int mode);
    void setTrials(int value) { trials = value; }
    void setArea(int value) { area = value; }
    void setIsBestRecord(bool value) { isBestRecord = value; }
    void setHasCleared(bool value) { hasCleared = value; }
    void incrementArea() { area += 1; }
    int getArea() const { return area; }
    int getTrials() const { return trials; }
    bool getIsBestRecord() const { return isBestRecord; }
    bool getHasCleared() const { return hasCleared; }
    bool getIsRestart() const { return area > 0; }
    // 0 once the threshold has been passed; otherwise 5 (and passing 5 trials records it).
    int getMinTrials();
    bool needRewardShown();

  private:
    RewardManager() = default;
    static RewardManager* instance_;

    int trials = 0;
    int area = 0;  // area the run started from, +1 per border passed
    bool isBestRecord = false;
    bool hasCleared = true;
};
