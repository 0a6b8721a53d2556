/*
 * Builds a stage's simulation from a given file or from the resources, then places its first
 * window and, in Extreme, applies the scroll weight.
 */
#include "Classes/Game/Manager/RunStart.h"

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Manager/DataManager.h"

std::unique_ptr<DataManager> RunStart::create(int stage, int mode, const std::string& stageFile) {
    return stageFile.empty() ? DataManager::create(stage, mode)
                             : DataManager::createWithFile(stageFile, stage, mode);
}

bool RunStart::begin(DataManager& manager, int mode, std::optional<int> restartArea) {
    // Without a restart area the && skips this placement; a false result also falls back to the
    // stage's start.
    const bool restarted = restartArea && manager.initObjects(*restartArea);
    if (!restarted) {
        manager.initObjects();
    }
    // After the first window was placed: its hazards' motion buffers are rescaled.
    if (mode == kGameModeExtreme) {
        manager.setScrollWeight(kExtremeScrollWeight);
        manager.initObjectsWithWeight();
    }
    return restarted;
}
