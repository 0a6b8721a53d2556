/*
 * Builds the Extreme mode's layer in two steps, constructing it and then running the inherited
 * init(), with nullptr as the answer when that fails.
 */
#include "Classes/Game/Layers/ExtremeGameLayer.h"

#include "Classes/Game/Manager/DataManager.h"  // the layer owns its run

std::unique_ptr<GameLayer> ExtremeGameLayer::create(int mode, int stageId,
                                                    GameLayerDelegate* delegate) {
    std::unique_ptr<ExtremeGameLayer> layer(new ExtremeGameLayer());
    if (!layer->init(mode, stageId, delegate)) {
        return nullptr;
    }
    return layer;
}
