#pragma once

#include <memory>

#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/Layer.h"

namespace pe {

// A solid rectangle of one colour covering its content size (the visible size unless given).
// The colour's alpha becomes the node's opacity.
class LayerColor : public Layer {
  public:
    static std::unique_ptr<LayerColor> create(const Color4B& color);
    static std::unique_ptr<LayerColor> create(const Color4B& color, float width, float height);
    explicit LayerColor(const Color4B& color);

    void draw(RenderQueue& queue, bool transformChanged) override;
};

}  // namespace pe
