/*
 * Draws a cut-out of a sprite whose size follows a percentage. The setters mark the quad dirty,
 * and draw rebuilds it in world space when it is dirty or the transform moved; otherwise the
 * cached quad is queued again. The sprite is held as a source of frame, flips and colour, not
 * added as a child node.
 */
#include "Engine/Scene/ProgressBar.h"

#include <algorithm>

#include "Engine/Scene/RenderQueue.h"

namespace pe {

// The size is read before the sprite is moved away. A null sprite is accepted: the bar then draws
// nothing.
std::unique_ptr<ProgressBar> ProgressBar::create(std::unique_ptr<Sprite> sprite) {
    auto bar = std::make_unique<ProgressBar>();
    if (sprite) {
        bar->setContentSize(sprite->getContentSize());
    }
    bar->sprite_ = std::move(sprite);
    return bar;
}

ProgressBar::ProgressBar() {
    setAnchorPoint(Point2D(0.5f, 0.5f));
}

void ProgressBar::setMidpoint(const Point2D& midpoint) {
    midpoint_ = Point2D(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
    quadDirty_ = true;
}

void ProgressBar::setBarChangeRate(const Point2D& rate) {
    rate_ = Point2D(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
    quadDirty_ = true;
}

void ProgressBar::setPercentage(float percentage) {
    const float p = std::clamp(percentage, 0.0f, 100.0f);
    // Setting the same percentage again keeps the cached quad.
    if (p != percentage_) {
        percentage_ = p;
        quadDirty_ = true;
    }
}

Rect2D ProgressBar::getShownRect() const {
    const Size2D size = getContentSize();
    const float p = percentage_ / 100.0f;
    // Blends between the percentage and the whole size: at 25 percent a rate of 1 gives 0.25, a
    // rate of 0.5 gives 0.625 and a rate of 0 gives 1.
    const float fx = rate_.x * p + (1.0f - rate_.x);
    const float fy = rate_.y * p + (1.0f - rate_.y);
    const float w = size.width * fx;
    const float h = size.height * fy;
    // The midpoint divides the hidden remainder: width 200 with w = 50 leaves 150, so midpoint 0.5
    // starts the part at x = 75 and midpoint 1 at x = 150.
    return Rect2D(midpoint_.x * (size.width - w), midpoint_.y * (size.height - h), w, h);
}

void ProgressBar::draw(RenderQueue& queue, bool transformChanged) {
    if (!sprite_ || !sprite_->getSpriteFrame()) {
        return;
    }
    if (transformChanged || quadDirty_) {
        const Rect2D shown = getShownRect();
        Quad local;
        // An empty part, as at 0 percent with rate 1, skips buildQuad and queues nothing.
        hasQuad_ = shown.size.width > 0.0f && shown.size.height > 0.0f &&
                   sprite_->getSpriteFrame()->buildQuad(&shown, sprite_->isFlippedX(),
                                                        sprite_->isFlippedY(), local);
        const AffineTransform& world = getWorldTransform();
        for (int i = 0; i < 4; ++i) {
            worldQuad_.pos[i] = world.apply(local.pos[i]);
            worldQuad_.u[i] = local.u[i];
            worldQuad_.v[i] = local.v[i];
        }
        quadDirty_ = false;
    }
    if (!hasQuad_) {
        return;
    }
    // Worked out on every draw, so a colour or opacity change needs no rebuild of the quad.
    const Rgb8& c = sprite_->getColor();
    const Color4B color(mulChannel(c.r, displayedColor_.r), mulChannel(c.g, displayedColor_.g),
                        mulChannel(c.b, displayedColor_.b),
                        mulChannel(sprite_->getOpacity(), displayedOpacity_));
    queue.addQuad(sprite_->getSpriteFrame()->getTexture().get(), BlendMode::Alpha, worldQuad_,
                  color);
}

}  // namespace pe
