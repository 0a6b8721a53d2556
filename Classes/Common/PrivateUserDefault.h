#pragma once

#include <string>

// Everything the game remembers between launches, on the settings store. Every key is
// "Plovantis_" + the item name; indexed names are formatted with their indices first.
// Every write is flushed at once, except inside a ProgressTransaction, whose writes reach the
// disk together. Absent items read as their defaults.
class PrivateUserDefault {
  public:
    PrivateUserDefault() = delete;

    static std::string getKeyName(const std::string& name);
    static std::string getKeyName(const char* nameTemplate, int i);
    static std::string getKeyName(const char* nameTemplate, int i, int j);

    // A count (launches, trials, clears) after one more: count + 1, held at the largest int, so
    // that a count read from the file at that value never wraps to a negative one.
    static int nextCount(int count);

    // Raw access with a composed key (no prefix added). Each setter returns the store's answer:
    // false when the item could not be saved (SettingsStore's setters).
    static bool getValue(const std::string& key, bool defaultValue);
    static int getValue(const std::string& key, int defaultValue);
    static float getValue(const std::string& key, float defaultValue);
    static std::string getValue(const std::string& key, const std::string& defaultValue);
    static bool setValue(const std::string& key, bool value);
    static bool setValue(const std::string& key, int value);
    static bool setValue(const std::string& key, float value);
    static bool setValue(const std::string& key, const std::string& value);

    static bool getInitialLaunch();
    static bool setInitialLaunch(bool value);
    static int getLaunchCount();
    static bool setLaunchCount(int value);
    static bool getSound();
    static bool setSound(bool value);
    static bool getStageUnlocked(int mode, int stage);
    static bool setStageUnlocked(int mode, int stage, bool value);
    // Both modes count into the same item.
    static int getStageTrials(int stage);
    static bool setStageTrials(int stage, int value);
    // The index of a stage in a mode in the indexed items below: mode x 10 + stage (stage 1-8,
    // mode 0 normal or 1 Extreme). Part of the settings file's key names: never change it.
    static constexpr int stageIndex(int mode, int stage) { return mode * 10 + stage; }
    // index = stageIndex(mode, stage); whole course units.
    static int getBestRecord(int index);
    static bool setBestRecord(int index, int value);
    static bool getInitialPlay(int stage);
    static bool setInitialPlay(int stage, bool value);
    // index = stageIndex(mode, stage).
    static int getFinishCount(int index);
    static bool setFinishCount(int index, int value);
    static bool getAllFinishDone(int mode);
    static bool setAllFinishDone(int mode, bool value);
    static bool getInitialReward();
    static bool setInitialReward(bool value);
    static bool getIsReviewDone();
    static bool setIsReviewDone(bool value);
    static int getUnlockedStage(int index);
    static bool setUnlockedStage(int index, int value);
    static std::string getUUID();
    static bool setUUID(const std::string& value);
    // The translucent runner of the stage's best run during play; off unless the player
    // turned it on.
    static bool getGhostOfBest();
    static bool setGhostOfBest(bool value);
    // index = stageIndex(mode, stage): the highest area border a practice run of the stage
    // passed (0: none). Written by practice runs only; borders a counted run passed are known
    // from the best distance.
    static int getPracticeArea(int index);
    static bool setPracticeArea(int index, int value);
};
