/*
 * Draws black geometry with a round hole, kept as a list of quads in the node's own space. The
 * area, the spot and the scale are the inputs; a change of area or radius rebuilds the mask, and
 * draw() only transforms and colours the finished quads. Moving or fading the node therefore needs
 * no rebuild.
 */
#include "Classes/Game/Layers/Overlays/MyClippingNode.h"

#include <algorithm>

#include "Classes/Common/GameConstants.h"
#include "Engine/Scene/BlendMode.h"
#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Quad.h"
#include "Engine/Scene/RenderQueue.h"

namespace {}  // namespace

std::unique_ptr<MyClippingNode> MyClippingNode::create(const Rect2D& area, const Point2D& spot,
                                                       float ringOffset) {
    std::unique_ptr<MyClippingNode> node(new MyClippingNode());
    if (!node->init(area, spot, ringOffset)) {
        return nullptr;
    }
    return node;
}

bool MyClippingNode::init(const Rect2D& area, const Point2D& at, float offset) {
    ringOffset = offset;
    spot = at;
    setColor(Rgb8(0, 0, 0));
    // Has to come before updateSpotRadius(), which builds the mask from this rectangle and the
    // spot.
    setBlackArea(area);
    // The first hole spans the screen's height less the ring on either side.
    updateSpotRadius(pe::Director::getInstance().getVisibleSize().height * 0.5f);
    return true;
}

void MyClippingNode::setBlackArea(const Rect2D& area) {
    // On short screens the game layer sits lower, so the black reaches that much higher.
    const float extra = shortScreenShift(pe::Director::getInstance().getVisibleSize().height);
    // Only the height grows; the origin stays, so the bottom edge does not move.
    blackArea = Rect2D(area.origin, Size2D(area.size.width, area.size.height + extra));
}

void MyClippingNode::setArea(const Rect2D& area) {
    setBlackArea(area);
    mask.build(blackArea, spot, getHoleRadius(), kEdgeFeather);
}

float MyClippingNode::getHoleRadius() const {
    // A radius smaller than the ring offset makes spotScale negative; the clamp turns that into no
    // hole, and the mask is then plain black.
    return std::max(0.0f, spotScale * kSpotDiameter * 0.5f);
}

void MyClippingNode::updateSpotRadius(float radius) {
    // With radius 360 and no ring offset the scale is 360 x 2 / 144 = 5, and getHoleRadius() gives
    // back 5 x 72 = 360.
    spotScale = (radius - ringOffset) * 2.0f / kSpotDiameter;
    mask.build(blackArea, spot, getHoleRadius(), kEdgeFeather);
}

void MyClippingNode::draw(pe::RenderQueue& queue, bool) {
    const pe::AffineTransform& world = getWorldTransform();
    const std::uint8_t opacity = displayedOpacity_;
    for (const HoleMask::Quad& m : mask.getQuads()) {
        pe::Quad q;
        pe::Color4B colors[4];
        for (int i = 0; i < 4; ++i) {
            q.pos[i] = world.apply(m.pos[i]);
            // The mask's corner alpha is combined with the node's displayed opacity, so the soft
            // edge fades along with the rest.
            colors[i] = pe::Color4B(displayedColor_, pe::mulChannel(m.alpha[i], opacity));
        }
        queue.addQuad(nullptr, pe::BlendMode::Alpha, q, colors);
    }
}
