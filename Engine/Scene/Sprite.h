#pragma once

#include <memory>
#include <string>

#include "Engine/Scene/BlendMode.h"
#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Quad.h"
#include "Engine/Scene/SpriteFrame.h"

namespace pe {

// A node showing one sprite frame: its content size is the frame's untrimmed size, anchor at
// the centre. Colour tints the picture, opacity fades it; flips mirror it within its content
// size. A sprite without a frame (a name no loaded sheet has) draws nothing and has size zero.
class Sprite : public Node {
  public:
    static std::unique_ptr<Sprite> create();
    static std::unique_ptr<Sprite> createWithSpriteFrameName(const std::string& name);
    static std::unique_ptr<Sprite> createWithSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    // The whole of an image file.
    static std::unique_ptr<Sprite> createWithFile(const std::string& file);
    Sprite();

    void setSpriteFrame(std::shared_ptr<SpriteFrame> frame);
    void setSpriteFrame(const std::string& name);
    const std::shared_ptr<SpriteFrame>& getSpriteFrame() const { return frame_; }

    void setFlippedX(bool on);
    void setFlippedY(bool on);
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(RenderQueue& queue, bool transformChanged) override;

    // The colour the sprite draws with (displayed colour and opacity of the last traversal).
    Color4B getDrawColor() const;

  private:
    std::shared_ptr<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    bool quadDirty_ = true;
    bool hasQuad_ = false;
    BlendMode blend_ = BlendMode::Alpha;
    Quad localQuad_;  // the frame's quad in the sprite's space, rebuilt when quadDirty_
    Quad worldQuad_;
};

}  // namespace pe
