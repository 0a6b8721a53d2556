/*
 * Splits one RGBA colour into the node's colour and opacity, then fills the content rectangle with
 * the displayed values, so fades and tints inherited from ancestors show.
 */
#include "Engine/Scene/LayerColor.h"

#include "Engine/Scene/RenderQueue.h"

namespace pe {

std::unique_ptr<LayerColor> LayerColor::create(const Color4B& color) {
    return std::make_unique<LayerColor>(color);
}

std::unique_ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    auto layer = std::make_unique<LayerColor>(color);
    // Replaces the visible size that the Layer constructor has set.
    layer->setContentSize(Size2D(width, height));
    return layer;
}

LayerColor::LayerColor(const Color4B& color) {
    setColor(Rgb8(color.r, color.g, color.b));
    setOpacity(color.a);
}

void LayerColor::draw(RenderQueue& queue, bool) {
    const Size2D& s = getContentSize();
    queue.addSolidRect(getWorldTransform(), Rect2D(0, 0, s.width, s.height),
                       Color4B(displayedColor_, displayedOpacity_));
}

}  // namespace pe
