#include "Classes/Game/Layers/ExtremeGameLayer.h"

#include "Classes/Game/Manager/DataManager.h"

namespace {
constexpr float kExtremeWeight = 1.5f;  // the whole run goes this much faster
}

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
        manager->setScrollWeight(kExtremeWeight);
        manager->initObjectsWithWeight();
    }
    return true;
}
