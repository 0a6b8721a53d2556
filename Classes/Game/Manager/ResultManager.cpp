/*
 * Caches one mode's clear counts in memory and writes each new clear through to
 * PrivateUserDefault. loadData has to run first: it fills the map for stages 1 to 8, and a clear
 * of a stage that is not in the map is not recorded.
 */
#include "Classes/Game/Manager/ResultManager.h"

#include "Classes/Common/PrivateUserDefault.h"
#include "Engine/Base/Log.h"

ResultManager* ResultManager::instance_ = nullptr;

ResultManager* ResultManager::getInstance() {
    if (!instance_) {
        instance_ = new ResultManager();
    }
    return instance_;
}

ResultManager::~ResultManager() {
    // Lets the next getInstance build a fresh object instead of returning a dangling pointer.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void ResultManager::loadData(int mode) {
    platformLog("%s", "void ResultManager::loadData(int)");
    currentMode = mode;
    finishedAllNow = false;
    finishCounts.clear();
    for (int stage = 1; stage <= 8; ++stage) {
        const int count =
            PrivateUserDefault::getFinishCount(PrivateUserDefault::stageIndex(mode, stage));
        platformLog("%d: %d", stage, count);
        finishCounts.emplace(stage, count);
    }
    allFinished = PrivateUserDefault::getAllFinishDone(mode);
}

int ResultManager::getStageFinishCount(int stage) const {
    const auto it = finishCounts.find(stage);
    return it == finishCounts.end() ? 0 : it->second;
}

int ResultManager::getFinishStages() const {
    int stages = 0;
    for (const auto& [stage, count] : finishCounts) {
        if (count > 0) {
            ++stages;
        }
    }
    return stages;
}

bool ResultManager::updateStageFinishCount(int stage) {
    const auto it = finishCounts.find(stage);
    if (it != finishCounts.end()) {
        it->second = PrivateUserDefault::nextCount(it->second);
        PrivateUserDefault::setFinishCount(PrivateUserDefault::stageIndex(currentMode, stage),
                                           it->second);
    }
    return checkAllFinish();
}

bool ResultManager::checkAllFinish() {
    // The 8 has to match the stages loadData fills in. The allFinished test makes the completion
    // be saved once; with seven stages cleared, the first clear of the eighth sets finishedAllNow,
    // which stays true until the next loadData.
    if (!allFinished && getFinishStages() == 8) {
        allFinished = true;
        PrivateUserDefault::setAllFinishDone(currentMode, true);
        finishedAllNow = true;
    }
    return finishedAllNow;
}
