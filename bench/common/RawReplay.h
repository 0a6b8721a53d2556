#pragma once

#include <SDL.h>

#include <vector>

#include "bench/common/RecordingRenderer.h"

namespace pe {
class SdlRenderer;
}

// The engine's recorded frames made ready for the hand-written replay. As recorded, every
// target switch, clear and batch is replayed as the engine submitted it. The stronger form is
// the least fill the same picture needs: a clear is left out where the first quad drawn after
// it is opaque and covers the whole target, and runs of opaque quads (vertex alpha 255 over
// texels of alpha 255, or untextured) are drawn without blending. Opacity is read from the
// textures' image files, one texel beyond each quad's texture rectangle for the filtering.
namespace bench {

class RawReplay {
  public:
    using Command = RecordingRenderer::Command;
    using Kind = RecordingRenderer::Kind;
    using Frame = std::vector<Command>;

    RawReplay(pe::SdlRenderer& renderer, const RecordingRenderer& recording, bool stronger);

    const std::vector<Frame>& frames() const { return frames_; }
    const std::vector<SDL_Vertex>& vertices() const { return recording_.vertices(); }
    int maxBatchQuads() const { return recording_.maxBatchQuads(); }
    // Clears left out and quads drawn unblended over all frames (0 as recorded).
    int clearsLeftOut() const { return clearsLeftOut_; }
    int opaqueQuads() const { return opaqueQuads_; }

  private:
    bool isOpaque(const Command& batch, int quad);
    bool coversTarget(int vertex, int width, int height) const;
    const SDL_Surface* pixelsOf(SDL_Texture* texture);

    pe::SdlRenderer& renderer_;
    const RecordingRenderer& recording_;
    std::vector<Frame> frames_;
    std::vector<std::pair<SDL_Texture*, SDL_Surface*>> pixels_;
    int clearsLeftOut_ = 0;
    int opaqueQuads_ = 0;
};

}  // namespace bench
