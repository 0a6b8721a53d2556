#pragma once

#include <string>

// Everything the game remembers between launches, on the settings store. Every key is
// "Plovantis_" + the item name; indexed names are formatted with their indices first.
// Every write is flushed at once. Absent items read as their defaults.
class PrivateUserDefault {
  public:
    PrivateUserDefault() = delete;

    static std::string getKeyName(const std::string& name);
    static std::string getKeyName(const char* nameTemplate, int i);
    static std::string getKeyName(const char* nameTemplate, int i, int j);

    // Raw access with a composed key (no prefix added).
    static bool getValue(const std::string& key, bool defaultValue);
    static int getValue(const std::string& key, int defaultValue);
    static float getValue(const std::string& key, float defaultValue);
    static std::string getValue(const std::string& key, const std::string& defaultValue);
    static void setValue(const std::string& key, bool value);
    static void setValue(const std::string& key, int value);
    static void setValue(const std::string& key, float value);
    static void setValue(const std::string& key, const std::string& value);

    static bool getInitialLaunch();
    static void setInitialLaunch(bool value);
    static int getLaunchCount();
    static void setLaunchCount(int value);
    static bool getSound();
    static void setSound(bool value);
    static bool getStageUnlocked(int mode, int stage);
    static void setStageUnlocked(int mode, int stage, bool value);
    // Both modes count into the same item.
    static int getStageTrials(int stage);
    static void setStageTrials(int stage, int value);
    // index = mode x 10 + stage; whole course units.
    static int getBestRecord(int index);
    static void setBestRecord(int index, int value);
    static bool getInitialPlay(int stage);
    static void setInitialPlay(int stage, bool value);
    // index = mode x 10 + stage.
    static int getFinishCount(int index);
    static void setFinishCount(int index, int value);
    static bool getAllFinishDone(int mode);
    static void setAllFinishDone(int mode, bool value);
    static bool getInitialReward();
    static void setInitialReward(bool value);
    static bool getIsReviewDone();
    static void setIsReviewDone(bool value);
    static int getUnlockedStage(int index);
    static void setUnlockedStage(int index, int value);
    static std::string getUUID();
    static void setUUID(const std::string& value);
};
