#pragma once

#include <memory>

#include "Engine/Base/Point2D.h"
#include "Engine/Base/Rect2D.h"
#include "Engine/Base/Size2D.h"
#include "Engine/Scene/Quad.h"

namespace pe {

class Texture;

// A picture in an atlas. The rectangle is in atlas pixels (origin top-left, y down) and is the
// size of the trimmed image before rotation; when rotated, the image lies in the atlas turned
// 90° clockwise (the atlas area is rect.height wide and rect.width high). The untrimmed size
// and the offset of the trimmed centre from the untrimmed centre (x right, y up) are pixels
// too; `scale` is pixels per design unit.
class SpriteFrame {
  public:
    SpriteFrame(std::shared_ptr<Texture> texture, const Rect2D& rectPixels, bool rotated,
                const Point2D& offsetPixels, const Size2D& originalSizePixels, float scale);

    // The whole of a texture as one frame.
    static std::shared_ptr<SpriteFrame> wholeTexture(std::shared_ptr<Texture> texture, float scale);

    const std::shared_ptr<Texture>& getTexture() const { return texture_; }
    const Rect2D& getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Point2D& getOffsetInPixels() const { return offset_; }
    const Size2D& getOriginalSizeInPixels() const { return originalSize_; }
    float getScale() const { return scale_; }
    // Untrimmed size in design units: the content size of a sprite showing this frame.
    Size2D getOriginalSize() const;

    // The quad of the trimmed image in content space (design units, origin bottom-left of the
    // untrimmed picture), optionally cut to `clip` (content space) and mirrored. False when
    // nothing is left to draw.
    bool buildQuad(const Rect2D* clip, bool flipX, bool flipY, Quad& out) const;

    // The top-left part of the image, `size` design units, as a new untrimmed frame with the
    // same rotation (sizes beyond the image show neighbouring atlas pixels).
    std::shared_ptr<SpriteFrame> cropTopLeft(const Size2D& size) const;

  private:
    std::shared_ptr<Texture> texture_;
    Rect2D rect_;
    bool rotated_;
    Point2D offset_;
    Size2D originalSize_;
    float scale_;
};

}  // namespace pe
