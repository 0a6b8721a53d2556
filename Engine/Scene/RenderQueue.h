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
//
// With repeats allowed (setRepeatsUnchanged), a frame is kept, not submitted, until end():
// when its target switches, clears and batches (textures, blends and every vertex byte) are
// those of the frame submitted last, no texture has been destroyed since (a new one could
// take a freed handle) and nothing invalidated the picture (invalidate(): a resize, an
// expose, a lost render target), nothing is submitted and end() reports the frame repeated:
// the picture on the screen is already this one.
class RenderQueue {
  public:
    explicit RenderQueue(Renderer* renderer);
    ~RenderQueue();
    RenderQueue(const RenderQueue&) = delete;
    RenderQueue& operator=(const RenderQueue&) = delete;

    // Starts drawing into `target` (nullptr: the screen) of the given pixel size; `view`
    // maps design units to target pixels.
    void begin(BackendTexture* target, int width, int height, const AffineTransform& view);
    // Submits what is left; returns the number of batches of the frame (also when repeated).
    int end();
    // Clears the current target (recorded with the frame).
    void clear(const Color4B& color);
    // Quads already in target pixels, drawn as they are; not counted as the frame's batches.
    void addPixelQuads(BackendTexture* texture, BlendMode blend, const Vertex* vertices,
                       int quadCount);

    void setRepeatsUnchanged(bool on);
    bool getRepeatsUnchanged() const { return repeats_; }
    // The next frame is submitted whatever it holds.
    void invalidate() { valid_ = false; }
    // True when the last end() submitted nothing: the frame was the one before it.
    bool wasRepeated() const { return repeated_; }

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
    // One renderer call of a kept frame: a target switch, a clear or a batch of `count` quads
    // from vertex `first` of the frame's vertices.
    struct Command {
        enum class Kind : std::uint8_t { Target, Clear, Draw } kind;
        BlendMode blend;
        Color4B color;
        BackendTexture* texture;
        std::uint32_t first;
        std::uint32_t count;
        bool operator==(const Command& o) const {
            return kind == o.kind && blend == o.blend && color == o.color && texture == o.texture &&
                   first == o.first && count == o.count;
        }
    };
    void submitTarget(BackendTexture* target);
    void submitClear(const Color4B& color);
    void submitDraw(BackendTexture* texture, BlendMode blend, const Vertex* vertices, int quads);
    void submitKeptFrame();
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

    bool repeats_ = false;
    bool valid_ = false;
    bool repeated_ = false;
    std::uint64_t texturesDestroyed_ = 0;  // Texture::getDestroyedCount() at the last submit
    std::vector<Command> commands_;
    std::vector<Vertex> keptVertices_;
    std::vector<Command> lastCommands_;
    std::vector<Vertex> lastVertices_;
};

}  // namespace pe
