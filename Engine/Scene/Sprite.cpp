/*
 * Turns a sprite frame into a quad and queues it, caching the result between draws. Setters for
 * the frame and flips only mark the quad dirty; draw then rebuilds the local quad, and recomputes
 * world corners when that or the transform changed. Tint and opacity are read at each draw, so
 * changing them rebuilds nothing.
 */
#include "Engine/Scene/Sprite.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/SpriteFrameCache.h"
#include "Engine/Scene/TextureCache.h"

namespace pe {

std::unique_ptr<Sprite> Sprite::create() {
    return std::make_unique<Sprite>();
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setSpriteFrame(name);
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

std::unique_ptr<Sprite> Sprite::createWithFile(const std::string& file) {
    auto sprite = std::make_unique<Sprite>();
    // If no texture comes back, the sprite is still returned, without a frame.
    if (auto texture = TextureCache::getInstance().addImage(file)) {
        sprite->setSpriteFrame(SpriteFrame::wholeTexture(
            std::move(texture), Director::getInstance().getContentScaleFactor()));
    }
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint(Point2D(0.5f, 0.5f));
}

void Sprite::setSpriteFrame(std::shared_ptr<SpriteFrame> frame) {
    if (frame == frame_) {
        return;
    }
    frame_ = std::move(frame);
    setContentSize(frame_ ? frame_->getOriginalSize() : Size2D());
    quadDirty_ = true;
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

void Sprite::setFlippedX(bool on) {
    if (on != flipX_) {
        flipX_ = on;
        quadDirty_ = true;
    }
}

void Sprite::setFlippedY(bool on) {
    if (on != flipY_) {
        flipY_ = on;
        quadDirty_ = true;
    }
}

Color4B Sprite::getDrawColor() const {
    return Color4B(displayedColor_, displayedOpacity_);
}

void Sprite::draw(RenderQueue& queue, bool transformChanged) {
    // Skipping a transform change here loses nothing, because setting a frame later marks the quad
    // dirty.
    if (!frame_) {
        return;
    }
    if (quadDirty_) {
        hasQuad_ = frame_->buildQuad(nullptr, flipX_, flipY_, localQuad_);
        // Texture coordinates don't depend on the transform, so they are copied only on a rebuild.
        for (int i = 0; i < 4; ++i) {
            worldQuad_.u[i] = localQuad_.u[i];
            worldQuad_.v[i] = localQuad_.v[i];
        }
    }
    // The dirty flag is cleared only here, so a rebuilt quad gets new world corners even when the
    // node hasn't moved.
    if (transformChanged || quadDirty_) {
        const AffineTransform& world = getWorldTransform();
        for (int i = 0; i < 4; ++i) {
            worldQuad_.pos[i] = world.apply(localQuad_.pos[i]);
        }
        quadDirty_ = false;
    }
    // Tested after the corners are updated: a sprite that moves at opacity 0 and then fades in
    // while still would otherwise appear at its old place.
    if (hasQuad_ && displayedOpacity_ > 0) {
        queue.addQuad(frame_->getTexture().get(), blend_, worldQuad_, getDrawColor());
    }
}

}  // namespace pe
