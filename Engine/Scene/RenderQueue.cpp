/*
 * Turns quads into renderer calls, joining neighbours that share a texture and blend mode into one
 * draw and composing clipped content through off-screen targets. A frame runs from begin to end;
 * quads gather in vertices_ until a change of state makes flush submit them. The submit methods
 * either call the renderer at once or, when repeats are on, append to a command list. In that mode
 * end compares the list with the last one drawn and replays it only if something differs.
 */
#include "Engine/Scene/RenderQueue.h"

#include <cstring>

#include "Engine/Scene/EngineStats.h"
#include "Engine/Scene/Texture.h"

namespace pe {

RenderQueue::RenderQueue(Renderer* renderer) : renderer_(renderer) {
    vertices_.reserve(4096);
}

// The clip targets belong to this queue, so a non-null renderer must still be alive here.
RenderQueue::~RenderQueue() {
    if (renderer_ != nullptr) {
        for (const TextureInfo& t : clipTargets_) {
            renderer_->destroyTexture(t.handle);
        }
    }
}

// Resets what belongs to one frame but keeps the clip targets and the last drawn command list for
// later frames. bindTarget comes last because in repeat mode it records the first command, which
// an earlier position would lose to commands_.clear().
void RenderQueue::begin(BackendTexture* target, int width, int height,
                        const AffineTransform& view) {
    baseTarget_ = target;
    width_ = width;
    height_ = height;
    view_ = view;
    batches_ = 0;
    quads_ = 0;
    vertices_.clear();
    clipStack_.clear();
    commands_.clear();
    keptVertices_.clear();
    repeated_ = false;
    bindTarget(target);
}

void RenderQueue::setRepeatsUnchanged(bool on) {
    repeats_ = on;
    // Frames drawn directly do not update the stored list, so it may no longer match what is on
    // the target; the next kept frame must be drawn in full.
    valid_ = false;
}

void RenderQueue::submitTarget(BackendTexture* target) {
    if (repeats_) {
        commands_.push_back(
            Command{Command::Kind::Target, BlendMode::Alpha, Color4B(), target, 0, 0});
    } else if (renderer_ != nullptr) {
        renderer_->setRenderTarget(target);
    }
}

void RenderQueue::submitClear(const Color4B& color) {
    if (repeats_) {
        commands_.push_back(Command{Command::Kind::Clear, BlendMode::Alpha, color, nullptr, 0, 0});
    } else if (renderer_ != nullptr) {
        renderer_->clear(color);
    }
}

void RenderQueue::submitDraw(BackendTexture* texture, BlendMode blend, const Vertex* vertices,
                             int quads) {
    if (repeats_) {
        // The vertices are copied because flush empties its buffer right after, and the command
        // holds an index because keptVertices_ may move as it grows. A first draw of two quads
        // gets first 0 and count 2; the next one starts at vertex 8.
        const auto first = static_cast<std::uint32_t>(keptVertices_.size());
        keptVertices_.insert(keptVertices_.end(), vertices,
                             vertices + static_cast<std::size_t>(quads) * 4);
        commands_.push_back(Command{Command::Kind::Draw, blend, Color4B(), texture, first,
                                    static_cast<std::uint32_t>(quads)});
    } else if (renderer_ != nullptr) {
        renderer_->drawQuads(texture, blend, vertices, quads);
    }
}

void RenderQueue::clear(const Color4B& color) {
    flush();
    submitClear(color);
}

// Takes vertices already in target pixels, so view_ is not applied. Waiting quads are flushed
// first to keep the drawing order.
void RenderQueue::addPixelQuads(BackendTexture* texture, BlendMode blend, const Vertex* vertices,
                                int quadCount) {
    flush();
    if (quadCount > 0) {
        submitDraw(texture, blend, vertices, quadCount);
    }
}

void RenderQueue::submitKeptFrame() {
    const std::uint64_t destroyed = Texture::getDestroyedCount();
    // Equal commands are not enough: once a texture is destroyed, a new one may get the same
    // handle with another image, hence the destroyed count. The sizes are compared before memcmp
    // so that it reads no further than either buffer.
    const bool same =
        valid_ && destroyed == texturesDestroyed_ && commands_ == lastCommands_ &&
        keptVertices_.size() == lastVertices_.size() &&
        (keptVertices_.empty() || std::memcmp(keptVertices_.data(), lastVertices_.data(),
                                              keptVertices_.size() * sizeof(Vertex)) == 0);
    if (same) {
        repeated_ = true;
        ++EngineStats::get().framesRepeated;
        return;
    }
    if (renderer_ != nullptr) {
        for (const Command& c : commands_) {
            switch (c.kind) {
                case Command::Kind::Target:
                    renderer_->setRenderTarget(c.texture);
                    break;
                case Command::Kind::Clear:
                    renderer_->clear(c.color);
                    break;
                case Command::Kind::Draw:
                    // Draw commands carry at least one quad, so this index is within the buffer.
                    renderer_->drawQuads(c.texture, c.blend, &keptVertices_[c.first],
                                         static_cast<int>(c.count));
                    break;
            }
        }
    }
    valid_ = true;
    texturesDestroyed_ = destroyed;
    // Swapping keeps both buffers' capacity for reuse; begin clears the older contents that land
    // in commands_ and keptVertices_.
    commands_.swap(lastCommands_);
    keptVertices_.swap(lastVertices_);
}

// Flushing and closing clips may add commands, so both precede submitKeptFrame. The returned batch
// count is that of the traversal, even when the frame is found unchanged and nothing is sent.
int RenderQueue::end() {
    flush();
    while (!clipStack_.empty()) {
        endClip();  // an unbalanced traversal still leaves the target right
    }
    if (repeats_) {
        submitKeptFrame();
    }
    EngineStats& stats = EngineStats::get();
    stats.batchesLastFrame = static_cast<std::uint32_t>(batches_);
    stats.quadsLastFrame = static_cast<std::uint32_t>(quads_);
    return batches_;
}

void RenderQueue::bindTarget(BackendTexture* target) {
    submitTarget(target);
}

// Submits the waiting quads as one batch. The pending texture and blend are kept, so later quads
// with the same state simply start the next batch.
void RenderQueue::flush() {
    if (vertices_.empty()) {
        return;
    }
    submitDraw(pendingTexture_, pendingBlend_, vertices_.data(),
               static_cast<int>(vertices_.size() / 4));
    ++batches_;
    ++EngineStats::get().batchesTotal;
    vertices_.clear();
}

void RenderQueue::addQuad(Texture* texture, BlendMode blend, const Quad& q, const Color4B& color) {
    const Color4B corners[4] = {color, color, color, color};
    addQuad(texture, blend, q, corners);
}

void RenderQueue::addQuad(Texture* texture, BlendMode blend, const Quad& q,
                          const Color4B (&corners)[4]) {
    const AffineTransform& m = view_;
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vertex& v = quad[i];
        // Maps design units to target pixels. With a = 2, d = -2, ty = 720 and the rest 0, the
        // point (10, 20) becomes (20, 680).
        v.x = m.a * q.pos[i].x + m.c * q.pos[i].y + m.tx;
        v.y = m.b * q.pos[i].x + m.d * q.pos[i].y + m.ty;
        v.color = corners[i];
        v.u = q.u[i];
        v.v = q.v[i];
    }
    BackendTexture* handle = texture != nullptr ? texture->getHandle() : nullptr;
    // While the innermost clip is in its stencil phase, the caller's blend is replaced by one that
    // keeps or erases what the clip target already holds. A threshold of 255 uses the texture as
    // it is; a lower one takes its threshold copy.
    if (!clipStack_.empty() && clipStack_.back().stencil) {
        const ClipLevel& level = clipStack_.back();
        blend = level.inverted ? BlendMode::StencilErase : BlendMode::StencilKeep;
        if (texture != nullptr && level.threshold < 255) {
            handle = texture->getThresholdHandle(level.threshold);
        }
    }
    // The flush must come before the pending state changes, or the waiting quads would be drawn
    // with the new texture or blend.
    if (handle != pendingTexture_ || blend != pendingBlend_) {
        flush();
        pendingTexture_ = handle;
        pendingBlend_ = blend;
    }
    vertices_.insert(vertices_.end(), quad, quad + 4);
    ++quads_;
}

// Transforms the corners one by one in Quad's order, so a rotated rectangle stays rotated.
void RenderQueue::addSolidRect(const AffineTransform& world, const Rect2D& r,
                               const Color4B& color) {
    Quad q;
    q.pos[0] = world.apply({r.getMinX(), r.getMaxY()});
    q.pos[1] = world.apply({r.getMinX(), r.getMinY()});
    q.pos[2] = world.apply({r.getMaxX(), r.getMaxY()});
    q.pos[3] = world.apply({r.getMaxX(), r.getMinY()});
    addQuad(nullptr, BlendMode::Alpha, q, color);
}

// Keeps one target per nesting depth, made on first need and shared by clips that follow each
// other at that depth. A change of output size drops them all. Returns nullptr without a renderer
// or when creation fails.
BackendTexture* RenderQueue::acquireClipTarget(std::size_t depth) {
    if (renderer_ == nullptr) {
        return nullptr;
    }
    if (clipTargetWidth_ != width_ || clipTargetHeight_ != height_) {
        for (const TextureInfo& t : clipTargets_) {
            renderer_->destroyTexture(t.handle);
        }
        clipTargets_.clear();
        valid_ = false;  // a new target may take a freed one's handle
        clipTargetWidth_ = width_;
        clipTargetHeight_ = height_;
    }
    while (clipTargets_.size() <= depth) {
        auto made = renderer_->createRenderTarget(width_, height_);
        if (!made) {
            return nullptr;
        }
        clipTargets_.push_back(*made);
    }
    return clipTargets_[depth].handle;
}

void RenderQueue::beginClip() {
    // Quads added so far belong to the outer target and must be submitted before the switch.
    flush();
    ClipLevel level;
    level.target = acquireClipTarget(clipStack_.size());
    clipStack_.push_back(level);
    bindTarget(level.target);
    // The target may still hold an earlier clip of the same depth.
    submitClear(Color4B(0, 0, 0, 0));
}

// Content is drawn first and the stencil after it; this switches the open clip to the second
// phase, which lasts until endClip.
void RenderQueue::beginStencil(bool inverted, std::uint8_t threshold) {
    if (clipStack_.empty()) {
        return;
    }
    flush();
    ClipLevel& level = clipStack_.back();
    level.stencil = true;
    level.inverted = inverted;
    level.threshold = threshold;
}

void RenderQueue::endClip() {
    if (clipStack_.empty()) {
        return;
    }
    flush();
    // Copied, because pop_back destroys the entry. The outer target is bound before composing,
    // since the pass is then read as a texture.
    const ClipLevel level = clipStack_.back();
    clipStack_.pop_back();
    bindTarget(clipStack_.empty() ? baseTarget_ : clipStack_.back().target);
    // Without a renderer the handle is null as well, but the pass is still submitted and counted.
    if (level.target == nullptr && renderer_ != nullptr) {
        return;  // no off-screen target could be made: the content is dropped
    }
    // Compose the pass (premultiplied by construction) over the target, pixel for pixel.
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    Vertex quad[4];
    // Corners are in target pixels and Quad's order, bypassing view_. At 800 by 600 the second
    // corner is (0, 600) with texture coordinates (0, 1).
    const float xs[4] = {0, 0, w, w};
    const float ys[4] = {0, h, 0, h};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = xs[i];
        quad[i].y = ys[i];
        quad[i].u = xs[i] / w;
        quad[i].v = ys[i] / h;
    }
    submitDraw(level.target, BlendMode::Premultiplied, quad, 1);
    ++batches_;
    ++EngineStats::get().batchesTotal;
    pendingTexture_ = nullptr;
}

}  // namespace pe
