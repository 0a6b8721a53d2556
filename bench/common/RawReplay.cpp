/*
 * Turns recorded command lists into the lists to be replayed, either copied unchanged or rewritten
 * with fewer clears and with blended batches split by opacity. The constructor does all the
 * rewriting: it walks each frame, tracks the current target and tests quads against texture
 * images, which are cached on first use and freed at the end. Commands still index the recording's
 * own vertices, so the recording must outlive this object and keep them unchanged.
 */
#include "bench/common/RawReplay.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "Engine/Platform/SDL/SdlRenderer.h"

namespace bench {

RawReplay::RawReplay(pe::SdlRenderer& renderer, const RecordingRenderer& recording, bool stronger)
    : renderer_(renderer), recording_(recording) {
    if (!stronger) {
        frames_ = recording.frames();
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.getSdlRenderer(), &width, &height);
    for (const Frame& recorded : recording.frames()) {
        Frame out;
        SDL_Texture* target = nullptr;
        for (std::size_t i = 0; i < recorded.size(); ++i) {
            const Command& c = recorded[i];
            if (c.kind == Kind::Target) {
                target = c.texture;
            }
            // There is one size to compare with, measured before the loop, so only clears of the
            // screen are candidates.
            if (c.kind == Kind::Clear && target == nullptr) {
                // Left out when the next thing drawn is an opaque quad over the whole screen.
                std::size_t j = i + 1;
                // Repeated switches to the screen draw nothing and are skipped; a switch to a
                // texture or a second clear ends the search and keeps this clear.
                while (j < recorded.size() && recorded[j].kind == Kind::Target &&
                       recorded[j].texture == nullptr) {
                    ++j;
                }
                if (j < recorded.size() && recorded[j].kind == Kind::Geometry &&
                    isOpaque(recorded[j], 0) &&
                    coversTarget(recorded[j].firstVertex, width, height)) {
                    ++clearsLeftOut_;
                    continue;
                }
            }
            // Replacing pixels equals blending at full alpha only in the plain blend mode, so
            // other modes pass through whole.
            if (c.kind != Kind::Geometry || c.blend != SDL_BLENDMODE_BLEND) {
                out.push_back(c);
                continue;
            }
            // Split the batch into runs of opaque and of blended quads.
            int q = 0;
            while (q < c.quadCount) {
                const bool opaque = isOpaque(c, q);
                int end = q + 1;
                while (end < c.quadCount && isOpaque(c, end) == opaque) {
                    ++end;
                }
                // Runs keep the draw order and never exceed the batch, so maxBatchQuads() still
                // holds. Opaque, opaque, blended from vertex 100 becomes 2 quads at 100 and 1 at
                // 108.
                Command run = c;
                run.firstVertex = c.firstVertex + 4 * q;
                run.quadCount = end - q;
                run.blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
                opaqueQuads_ += opaque ? run.quadCount : 0;
                out.push_back(run);
                q = end;
            }
        }
        frames_.push_back(std::move(out));
    }
    // The images serve only the opacity tests above; SDL_FreeSurface accepts the null entries.
    for (auto& [texture, surface] : pixels_) {
        SDL_FreeSurface(surface);
    }
    pixels_.clear();
}

const SDL_Surface* RawReplay::pixelsOf(SDL_Texture* texture) {
    for (const auto& [t, s] : pixels_) {
        if (t == texture) {
            return s;
        }
    }
    SDL_Surface* s = nullptr;
    const std::string* file = renderer_.getSourceFile(pe::SdlRenderer::fromSdl(texture));
    if (file != nullptr) {
        if (SDL_Surface* loaded = IMG_Load(file->c_str())) {
            // RGBA32 puts alpha in byte 3 on either byte order, which isOpaque() relies on.
            s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // A failed load is stored as null too, so the file is not tried again for the next quad.
    pixels_.emplace_back(texture, s);
    return s;
}

bool RawReplay::isOpaque(const Command& batch, int quad) {
    const SDL_Vertex* v = recording_.vertices().data() + batch.firstVertex + 4 * quad;
    for (int i = 0; i < 4; ++i) {
        if (v[i].color.a != 255) {
            return false;
        }
    }
    if (batch.texture == nullptr) {
        return true;
    }
    const SDL_Surface* s = pixelsOf(batch.texture);
    // Without pixels opacity cannot be shown, so the quad stays blended.
    if (s == nullptr) {
        return false;
    }
    float u0 = v[0].tex_coord.x;
    float u1 = u0;
    float v0 = v[0].tex_coord.y;
    float v1 = v0;
    for (int i = 1; i < 4; ++i) {
        u0 = std::min(u0, v[i].tex_coord.x);
        u1 = std::max(u1, v[i].tex_coord.x);
        v0 = std::min(v0, v[i].tex_coord.y);
        v1 = std::max(v1, v[i].tex_coord.y);
    }
    // Upper bounds are exclusive: u from 0.25 to 0.5 on a 128-wide image gives 31 and 65, so
    // columns 31 to 64 are tested, one beyond each side.
    const int x0 = std::max(0, static_cast<int>(std::floor(u0 * static_cast<float>(s->w))) - 1);
    const int x1 = std::min(s->w, static_cast<int>(std::ceil(u1 * static_cast<float>(s->w))) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(v0 * static_cast<float>(s->h))) - 1);
    const int y1 = std::min(s->h, static_cast<int>(std::ceil(v1 * static_cast<float>(s->h))) + 1);
    for (int y = y0; y < y1; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = x0; x < x1; ++x) {
            if (row[x * 4 + 3] != 255) {
                return false;
            }
        }
    }
    return true;
}

bool RawReplay::coversTarget(int vertex, int width, int height) const {
    const SDL_Vertex* v = recording_.vertices().data() + vertex;
    float x0 = v[0].position.x;
    float x1 = x0;
    float y0 = v[0].position.y;
    float y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    return x0 <= 0.0f && y0 <= 0.0f && x1 >= static_cast<float>(width) &&
           y1 >= static_cast<float>(height);
}

}  // namespace bench
