/*
 * Maps a trimmed, possibly rotated atlas picture to a quad. Stored sizes are pixels, and scale_
 * converts them to design units. buildQuad works out the corners in content space, cuts them to
 * the clip, then converts each corner back to pixels to find its place in the atlas.
 */
#include "Engine/Scene/SpriteFrame.h"

#include <algorithm>

#include "Engine/Scene/Texture.h"

namespace pe {

// A scale of zero or less becomes 1, so the divisions by scale_ elsewhere stay valid.
SpriteFrame::SpriteFrame(std::shared_ptr<Texture> texture, const Rect2D& rectPixels, bool rotated,
                         const Point2D& offsetPixels, const Size2D& originalSizePixels, float scale)
    : texture_(std::move(texture)),
      rect_(rectPixels),
      rotated_(rotated),
      offset_(offsetPixels),
      originalSize_(originalSizePixels),
      scale_(scale > 0.0f ? scale : 1.0f) {}

std::shared_ptr<SpriteFrame> SpriteFrame::wholeTexture(std::shared_ptr<Texture> texture,
                                                       float scale) {
    // Both sizes are read before the texture pointer is moved away below.
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    return std::make_shared<SpriteFrame>(std::move(texture), Rect2D(0, 0, w, h), false, Point2D(),
                                         Size2D(w, h), scale);
}

Size2D SpriteFrame::getOriginalSize() const {
    return Size2D(originalSize_.width / scale_, originalSize_.height / scale_);
}

bool SpriteFrame::buildQuad(const Rect2D* clip, bool flipX, bool flipY, Quad& out) const {
    const float w = rect_.size.width / scale_;
    const float h = rect_.size.height / scale_;
    const Size2D orig = getOriginalSize();
    // For a 100 pixel wide picture trimmed to 60, with offset 10 and scale 2, w is 30 and
    // orig.width 50, so x0 is 10 + 5 = 15 and the image spans 15 to 45.
    const float x0 = (orig.width - w) * 0.5f + offset_.x / scale_;
    const float y0 = (orig.height - h) * 0.5f + offset_.y / scale_;
    float minX = x0, maxX = x0 + w, minY = y0, maxY = y0 + h;
    if (clip != nullptr) {
        minX = std::max(minX, clip->getMinX());
        maxX = std::min(maxX, clip->getMaxX());
        minY = std::max(minY, clip->getMinY());
        maxY = std::min(maxY, clip->getMaxY());
        // A clip that merely touches an edge leaves no area and counts as nothing to draw; out is
        // then left unwritten.
        if (minX >= maxX || minY >= maxY) {
            return false;
        }
    }
    const float texW = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1.0f;
    const float texH = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1.0f;
    // Corner order is top-left, bottom-left, top-right, bottom-right, with y up.
    const float xs[4] = {minX, minX, maxX, maxX};
    const float ys[4] = {maxY, minY, maxY, minY};
    for (int i = 0; i < 4; ++i) {
        // Picture pixels from the trimmed image's top-left corner, y down.
        const float px = (xs[i] - x0) * scale_;
        const float py = (y0 + h - ys[i]) * scale_;
        float ax = 0.0f;
        float ay = 0.0f;
        // With the rectangle at (10, 20), 30 wide and 40 high, the picture's top-left maps to
        // atlas (50, 20) and its bottom-left to (10, 20): moving down the picture moves left in
        // the atlas.
        if (rotated_) {
            ax = rect_.origin.x + rect_.size.height - py;
            ay = rect_.origin.y + px;
        } else {
            ax = rect_.origin.x + px;
            ay = rect_.origin.y + py;
        }
        out.u[i] = ax / texW;
        out.v[i] = ay / texH;
        // Mirroring moves the positions and keeps the texture coordinates. It uses the untrimmed
        // size, so an off-centre trimmed image changes sides too. The clip was applied before
        // mirroring.
        out.pos[i] =
            Point2D(flipX ? orig.width - xs[i] : xs[i], flipY ? orig.height - ys[i] : ys[i]);
    }
    return true;
}

std::shared_ptr<SpriteFrame> SpriteFrame::cropTopLeft(const Size2D& size) const {
    const float w = size.width * scale_;
    const float h = size.height * scale_;
    Rect2D rect(rect_.origin.x, rect_.origin.y, w, h);
    if (rotated_) {
        // The picture's top-left lies at the atlas area's top-right corner.
        rect.origin.x = rect_.origin.x + rect_.size.height - h;
    }
    return std::make_shared<SpriteFrame>(texture_, rect, rotated_, Point2D(), Size2D(w, h), scale_);
}

}  // namespace pe
