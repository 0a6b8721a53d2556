/*
 * Walks the stages in order with a running count of open places, so what a later stage gets
 * depends on the earlier ones.
 */
#include "Classes/Scenes/StageStatusRule.h"

#include "Classes/Common/PrivateUserDefault.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Classes/Scenes/SelectItemSprite.h"

StageStatusRule::Statuses StageStatusRule::statuses(const Flags& unlocked, const Flags& cleared) {
    Statuses result{};
    int open = 0;
    for (int i = 0; i < kStageCount; ++i) {
        if (unlocked[i] && !cleared[i]) {
            ++open;
        }
        bool unlockable = false;
        // A locked stage takes a place only while fewer than three are in use. With stages 1 and 2
        // unlocked and 1 cleared, stage 2 counts one, stages 3 and 4 become unlockable, and stage
        // 5 stays locked.
        if (!unlocked[i] && open < kMaxOpen) {
            unlockable = true;
            ++open;
        }
        if (cleared[i]) {
            result[i] = SelectItemSprite::kStatusCleared;
        } else if (unlocked[i]) {
            result[i] = SelectItemSprite::kStatusOpen;
        } else if (unlockable) {
            result[i] = SelectItemSprite::kStatusUnlockable;
        } else {
            result[i] = SelectItemSprite::kStatusLocked;
        }
    }
    return result;
}

StageStatusRule::Statuses StageStatusRule::statusesFromProgress(int mode) {
    Flags unlocked{};
    Flags cleared{};
    const ResultManager* results = ResultManager::getInstance();
    for (int stage = 1; stage <= kStageCount; ++stage) {
        unlocked[stage - 1] = PrivateUserDefault::getStageUnlocked(mode, stage);
        // The mode is not passed here, so ResultManager must already have loaded the results of
        // this mode.
        cleared[stage - 1] = results->hasStageFinished(stage);
    }
    return statuses(unlocked, cleared);
}
