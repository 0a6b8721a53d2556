#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Base/Rect2D.h"
#include "Engine/Scene/AffineTransform.h"
#include "Engine/Scene/BlendMode.h"
#include "Engine/Scene/Color4B.h"
#include "Engine/Scene/Quad.h"
#include "Engine/Scene/Renderer.h"
#include "Engine/Scene/Vertex.h"

namespace pe {

class Texture;

// Collects the quads of a traversal into batches, one per run of equal texture and blend,
// and submits each batch with one drawQuads call. Clipping nodes open an off-screen pass
// (pooled render targets of the target size), draw a stencil into it that erases or keeps,
// and compose it back. Buffers keep their capacity, so a steady frame allocates nothing.
class RenderQueue {
  public:
    explicit RenderQueue(Renderer* renderer);
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    // Starts drawing into `target` (nullptr: the screen) of the given pixel size; `view`
    // maps design units to target pixels.
    void begin(BackendTexture* target, int width, int height, const AffineTransform& view);
    // Submits what is left; returns the number of batches submitted since begin.
    int end();

    // Adds a quad whose corner positions are world design units. A null texture draws the
    // colour alone.
    void addQuad(Texture* texture, BlendMode blend, const Quad& worldQuad, const Color4B& color);
    // The same with a colour per corner (in the quad's corner order), blended across it.
    void addQuad(Texture* texture, BlendMode blend, const Quad& worldQuad,
                 const Color4B (&cornerColors)[4]);
    // A solid rectangle given in a node's local space.
    void addSolidRect(const AffineTransform& world, const Rect2D& local, const Color4B& color);

    // Clipping: beginClip, draw the content, beginStencil, draw the stencil, endClip.
    // `inverted`: the content shows where the stencil is not. `threshold` < 255 turns the
    // stencil's alpha into all-or-nothing at that level.
    void beginClip();
    void beginStencil(bool inverted, std::uint8_t threshold);
    void endClip();

    int getBatchCount() const { return batches_; }
    int getQuadCount() const { return quads_; }
    const AffineTransform& getView() const { return view_; }

  private:
    void flush();
    void bindTarget(BackendTexture* target);
    BackendTexture* acquireClipTarget(std::size_t depth);

    struct ClipLevel {
        BackendTexture* target = nullptr;
        bool stencil = false;
        bool inverted = false;
        std::uint8_t threshold = 255;
    };

    Renderer* renderer_;
    std::vector<Vertex> vertices_;
    BackendTexture* pendingTexture_ = nullptr;
    BlendMode pendingBlend_ = BlendMode::Alpha;
    BackendTexture* baseTarget_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    AffineTransform view_;
    std::vector<ClipLevel> clipStack_;
    std::vector<TextureInfo> clipTargets_;
    int clipTargetWidth_ = 0;
    int clipTargetHeight_ = 0;
    int batches_ = 0;
    int quads_ = 0;
};

}  // namespace pe
