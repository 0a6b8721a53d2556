#pragma once

#include <memory>

#include "Classes/Game/Data/PipeData.h"
#include "Classes/Game/Layers/Objects/ObjectRegistry.h"
#include "Classes/Game/Layers/Objects/ObjectsLayerDelegate.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"

// The front halves of the switcher pipes, drawn above the runner so that it can sink into a
// pipe and rise out of another. Scrolls with the objects layer; each front has z-order and
// tag 4 and is found by its pipe's whole-number position.
class ObjectsFaceLayer : public pe::Layer, public ObjectsLayerDelegate {
  public:
    static constexpr int kPipeFrontZ = 4;

    static std::unique_ptr<ObjectsFaceLayer> create();

    // ObjectsLayerDelegate
    void scrollObjects(float scrolled) override;
    void setObject(const PipeData& pipe) override;
    void removeObject(const PipeData& pipe) override;

    const ObjectRegistry<pe::Sprite>& getPipeFrontNodes() const { return pipeFrontNodes; }

  protected:
    bool init();

  private:
    ObjectRegistry<pe::Sprite> pipeFrontNodes;
};
