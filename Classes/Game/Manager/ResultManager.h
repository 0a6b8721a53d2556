#pragma once

#include <map>

// Clear counts of one mode's eight stages, and whether every stage of that mode is cleared.
// Reflects the mode of the last loadData. Created on first use; main thread only.
class ResultManager {
  public:
    static ResultManager* getInstance();
    virtual ~ResultManager();
    ResultManager(const ResultManager&) = delete;
    ResultManager& operator=(const ResultManager&) = delete;

    void loadData(int mode);
    int getStageFinishCount(int stage) const;
    bool hasStageFinished(int stage) const { return getStageFinishCount(stage) > 0; }
    bool hasAllFinished() const { return allFinished; }
    // Stages with at least one clear (not the number of clears).
    int getFinishStages() const;
    // Records a clear; true when this (or an earlier clear since the last load) completed the set.
    bool updateStageFinishCount(int stage);
    bool checkAllFinish();
    bool finishAllNow() const { return finishedAllNow; }
    int getCurrentMode() const { return currentMode; }

  private:
    ResultManager() = default;
    static ResultManager* instance_;

    std::map<int, int> finishCounts;
    int currentMode = 0;
    bool allFinished = false;
    bool finishedAllNow = false;
};
