/*
 * Collects the facts of a run and offers the reward only when all of them agree, with a trial
 * threshold that drops to 0 once it has been passed.
 */
#include "Classes/Game/Manager/RewardManager.h"

#include "Classes/Common/PrivateUserDefault.h"
#include "Engine/Base/Log.h"

RewardManager* RewardManager::instance_ = nullptr;

RewardManager* RewardManager::getInstance() {
    if (!instance_) {
        instance_ = new RewardManager();
    }
    return instance_;
}

RewardManager::~RewardManager() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void RewardManager::initData(int, int) {
    trials = 0;
    area = 0;
    isBestRecord = false;
    hasCleared = true;
}

int RewardManager::getMinTrials() {
    if (PrivateUserDefault::getInitialReward()) {
        return 0;
    }
    constexpr int kMinTrials = 5;
    // The call that records the pass still returns 5; later calls return 0.
    if (trials > kMinTrials) {
        PrivateUserDefault::setInitialReward(true);
    }
    return kMinTrials;
}

bool RewardManager::needRewardShown() {
    // Asked once and kept, because the call can change what the next one returns.
    const int min = getMinTrials();
    platformLog("min trials : %d", min);
    platformLog("trials : %d, areaID : %d, isBestRecord : %d, hasCleared : %d", trials, area,
                isBestRecord ? 1 : 0, hasCleared ? 1 : 0);
    return trials > min && area > 0 && isBestRecord && !hasCleared;
}
