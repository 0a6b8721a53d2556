/*
 * Mirrors the objects layer's pipe calls, keeping one front sprite per pipe under the same
 * position key as the back half.
 */
#include "Classes/Game/Layers/Objects/ObjectsFaceLayer.h"

#include "Classes/Game/Layers/Objects/ObjectsLayer.h"

std::unique_ptr<ObjectsFaceLayer> ObjectsFaceLayer::create() {
    auto layer = std::make_unique<ObjectsFaceLayer>();
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool ObjectsFaceLayer::init() {
    return true;
}

// Must use the same shift as the objects layer, or the two halves of a pipe would drift apart.
void ObjectsFaceLayer::scrollObjects(float scrolled) {
    setPositionX(-scrolled);
}

void ObjectsFaceLayer::setObject(const PipeData& pipe) {
    pipeFrontNodes.insert(*this,
                          ObjectsLayer::createPipeSprite(ObjectsLayer::kPipeFrontFrame, pipe),
                          kPipeFrontZ, pipe.position);
}

void ObjectsFaceLayer::removeObject(const PipeData& pipe) {
    pipeFrontNodes.remove(*this, pipe.position);
}
