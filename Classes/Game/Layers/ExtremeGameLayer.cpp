/*
 * Builds the ordinary game layer and then sets the Extreme scroll weight on its run. The base init
 * can succeed without a manager, when the stage could not be created, so the weight is applied
 * only if there is one.
 */
#include "Classes/Game/Layers/ExtremeGameLayer.h"

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Manager/DataManager.h"

std::unique_ptr<GameLayer> ExtremeGameLayer::create(int mode, int stageId,
                                                    GameLayerDelegate* delegate) {
    std::unique_ptr<ExtremeGameLayer> layer(new ExtremeGameLayer());
    if (!layer->init(mode, stageId, delegate)) {
        return nullptr;
    }
    return layer;
}

bool ExtremeGameLayer::init(int gameMode, int stage, GameLayerDelegate* screen) {
    if (!GameLayer::init(gameMode, stage, screen)) {
        return false;
    }
    // After the first window was placed: its hazards' motion buffers are rescaled.
    if (manager) {
        manager->setScrollWeight(kExtremeScrollWeight);
        manager->initObjectsWithWeight();
    }
    return true;
}
