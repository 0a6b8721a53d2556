/*
 * Maps each remembered item to one key in the settings store. A named getter or setter composes
 * its key with getKeyName() and passes it to the getValue() or setValue() overload for its type,
 * which goes straight to the store; nothing is cached here. A getter and its setter must spell the
 * item name and its indices alike, or a saved value is never read back. What an absent item reads
 * as is decided in its getter.
 */
#include "Classes/Common/PrivateUserDefault.h"

#include <climits>
#include <cstdio>

#include "Engine/Base/SettingsStore.h"

namespace {

// Part of every key composed here: with another prefix, items already saved would no longer be
// found and would read as their defaults.
constexpr const char* kProduct = "Plovantis";

// count must equal the number of %d in the template: 1 passes only i, anything else passes both.
// "StageUnlocked_%d_%d" with 1 and 3 gives "StageUnlocked_1_3".
std::string formatName(const char* nameTemplate, int i, int j, int count) {
    // snprintf cuts the text at 127 characters and ends it with a null, so two longer names that
    // differ only after that point would share a key.
    char buffer[128];
    if (count == 1) {
        std::snprintf(buffer, sizeof buffer, nameTemplate, i);
    } else {
        std::snprintf(buffer, sizeof buffer, nameTemplate, i, j);
    }
    return buffer;
}

SettingsStore& store() {
    return SettingsStore::getInstance();
}

}  // namespace

std::string PrivateUserDefault::getKeyName(const std::string& name) {
    return std::string(kProduct) + "_" + name;
}

std::string PrivateUserDefault::getKeyName(const char* nameTemplate, int i) {
    // The formatted name is a std::string, so this picks the overload that adds the prefix, and
    // adds it once. The 0 is a filler that is not formatted.
    return getKeyName(formatName(nameTemplate, i, 0, 1));
}

std::string PrivateUserDefault::getKeyName(const char* nameTemplate, int i, int j) {
    return getKeyName(formatName(nameTemplate, i, j, 2));
}

int PrivateUserDefault::nextCount(int count) {
    // Compared before adding, because overflowing a signed int is undefined behaviour.
    return count < INT_MAX ? count + 1 : INT_MAX;
}

// The type of the second argument selects the overload, here and in setValue(). A string literal
// would choose bool, since a pointer converts to bool before it converts to std::string; pass a
// std::string for text.
bool PrivateUserDefault::getValue(const std::string& key, bool defaultValue) {
    return store().getBoolForKey(key, defaultValue);
}
int PrivateUserDefault::getValue(const std::string& key, int defaultValue) {
    return store().getIntegerForKey(key, defaultValue);
}
float PrivateUserDefault::getValue(const std::string& key, float defaultValue) {
    return store().getFloatForKey(key, defaultValue);
}
std::string PrivateUserDefault::getValue(const std::string& key, const std::string& defaultValue) {
    return store().getStringForKey(key, defaultValue);
}
bool PrivateUserDefault::setValue(const std::string& key, bool value) {
    return store().setBoolForKey(key, value);
}
bool PrivateUserDefault::setValue(const std::string& key, int value) {
    return store().setIntegerForKey(key, value);
}
bool PrivateUserDefault::setValue(const std::string& key, float value) {
    return store().setFloatForKey(key, value);
}
bool PrivateUserDefault::setValue(const std::string& key, const std::string& value) {
    return store().setStringForKey(key, value);
}

bool PrivateUserDefault::getInitialLaunch() {
    return getValue(getKeyName("InitialLaunch"), false);
}
bool PrivateUserDefault::setInitialLaunch(bool value) {
    return setValue(getKeyName("InitialLaunch"), value);
}
int PrivateUserDefault::getLaunchCount() {
    return getValue(getKeyName("LaunchCount"), 0);
}
bool PrivateUserDefault::setLaunchCount(int value) {
    return setValue(getKeyName("LaunchCount"), value);
}
bool PrivateUserDefault::getSound() {
    // Sound is on until a setting is saved; the other flags here default to false.
    return getValue(getKeyName("Sound"), true);
}
bool PrivateUserDefault::setSound(bool value) {
    return setValue(getKeyName("Sound"), value);
}
bool PrivateUserDefault::getStageUnlocked(int mode, int stage) {
    return getValue(getKeyName("StageUnlocked_%d_%d", mode, stage), false);
}
bool PrivateUserDefault::setStageUnlocked(int mode, int stage, bool value) {
    return setValue(getKeyName("StageUnlocked_%d_%d", mode, stage), value);
}
int PrivateUserDefault::getStageTrials(int stage) {
    return getValue(getKeyName("StageTrials_%d", stage), 0);
}
bool PrivateUserDefault::setStageTrials(int stage, int value) {
    return setValue(getKeyName("StageTrials_%d", stage), value);
}
int PrivateUserDefault::getBestRecord(int index) {
    // The index carries mode and stage together: mode 1, stage 3 is 13, so the key ends in
    // "BestRecord_13". The default 0 matches an inactive BestRecord marker.
    return getValue(getKeyName("BestRecord_%d", index), 0);
}
bool PrivateUserDefault::setBestRecord(int index, int value) {
    return setValue(getKeyName("BestRecord_%d", index), value);
}
bool PrivateUserDefault::getInitialPlay(int stage) {
    return getValue(getKeyName("InitialPlay_%d", stage), false);
}
bool PrivateUserDefault::setInitialPlay(int stage, bool value) {
    return setValue(getKeyName("InitialPlay_%d", stage), value);
}
int PrivateUserDefault::getFinishCount(int index) {
    return getValue(getKeyName("FinishCount_%d", index), 0);
}
bool PrivateUserDefault::setFinishCount(int index, int value) {
    return setValue(getKeyName("FinishCount_%d", index), value);
}
bool PrivateUserDefault::getAllFinishDone(int mode) {
    return getValue(getKeyName("AllFinishDone_%d", mode), false);
}
bool PrivateUserDefault::setAllFinishDone(int mode, bool value) {
    return setValue(getKeyName("AllFinishDone_%d", mode), value);
}
bool PrivateUserDefault::getInitialReward() {
    return getValue(getKeyName("InitialReward"), false);
}
bool PrivateUserDefault::setInitialReward(bool value) {
    return setValue(getKeyName("InitialReward"), value);
}
bool PrivateUserDefault::getIsReviewDone() {
    return getValue(getKeyName("IsReviewDone"), false);
}
bool PrivateUserDefault::setIsReviewDone(bool value) {
    return setValue(getKeyName("IsReviewDone"), value);
}
int PrivateUserDefault::getUnlockedStage(int index) {
    // The one integer item whose default is 1 rather than 0.
    return getValue(getKeyName("UnlockedStage_%d", index), 1);
}
bool PrivateUserDefault::setUnlockedStage(int index, int value) {
    return setValue(getKeyName("UnlockedStage_%d", index), value);
}
std::string PrivateUserDefault::getUUID() {
    // The stored item name differs from the method's name. Changing it to match would lose the
    // value already saved under it.
    return getValue(getKeyName("personaIdentifier"), std::string());
}
bool PrivateUserDefault::setUUID(const std::string& value) {
    return setValue(getKeyName("personaIdentifier"), value);
}
bool PrivateUserDefault::getGhostOfBest() {
    return getValue(getKeyName("GhostOfBest"), false);
}
bool PrivateUserDefault::setGhostOfBest(bool value) {
    return setValue(getKeyName("GhostOfBest"), value);
}
int PrivateUserDefault::getPracticeArea(int index) {
    return getValue(getKeyName("PracticeArea_%d", index), 0);
}
bool PrivateUserDefault::setPracticeArea(int index, int value) {
    return setValue(getKeyName("PracticeArea_%d", index), value);
}
