/*
 * Implements drawing on one SDL_Renderer: images, text and render targets become SDL textures, and
 * batches of quads go out as indexed triangles. An image's pixels may be decoded ahead by
 * decodeImage and handed to loadDecodedTexture, which otherwise reads the file itself; makeTexture
 * then uploads them. Each texture made here is entered in the byte count, so it has to be released
 * through destroyTexture for the count to stay right. The path kept for each loaded image is what
 * createThresholdCopy works from. target_ mirrors SDL's current target, so target changes must go
 * through setRenderTarget.
 */
#include "Engine/Platform/SDL/SdlRenderer.h"

#include <SDL_image.h>

#include <memory>
#include <string>
#include <utility>

#include "Engine/Base/Log.h"
#include "Engine/Base/StagedOutputFile.h"
#include "Engine/Platform/SDL/ImageFileWriter.h"
#include "Engine/Platform/SDL/SdlResourceReader.h"
#include "Engine/Scene/FillArea.h"

namespace pe {
namespace {

// Uses the same factors for colour and alpha: result = source * src + destination * dst.
SDL_BlendMode compose(SDL_BlendFactor src, SDL_BlendFactor dst) {
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst,
                                      SDL_BLENDOPERATION_ADD);
}

}  // namespace

// The driver hint has to be set before SDL_CreateRenderer, which reads it while choosing.
std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, bool vsync) {
    // Art is scaled freely (content scale, actions): filter it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    for (const char* driver : {"opengles2", "opengl"}) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (vsync) {
            flags |= SDL_RENDERER_PRESENTVSYNC;
        }
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
        if (r != nullptr) {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(r, &info);
            // The hint is only a preference: with index -1 SDL may settle for another driver, so
            // the name decides. A mismatch is destroyed before the next attempt because a window
            // can hold only one renderer.
            if (std::string(info.name) == driver) {
                return std::make_unique<SdlRenderer>(r);
            }
            SDL_DestroyRenderer(r);
        }
        platformLog("SdlRenderer: the %s renderer is not available (%s)", driver, SDL_GetError());
    }
    platformLogError("SdlRenderer: no GL renderer could be created");
    return nullptr;
}

// Takes ownership of the SDL renderer. The table is indexed by BlendMode's values, so a new mode
// needs an entry here and room in the array.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    blendModes_[static_cast<int>(BlendMode::Alpha)] = SDL_BLENDMODE_BLEND;
    blendModes_[static_cast<int>(BlendMode::Additive)] = SDL_BLENDMODE_ADD;
    // The source colour already carries its alpha and is added unscaled: white at half alpha,
    // stored as 128, gives 128 over black, where the Alpha mode would scale it again to about 64.
    blendModes_[static_cast<int>(BlendMode::Premultiplied)] =
        compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    // The source's colour is ignored and its alpha removes what is there: alpha 255 leaves 0,
    // alpha 0 leaves the target as it was.
    blendModes_[static_cast<int>(BlendMode::StencilErase)] =
        compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    // The opposite of StencilErase: the target survives where the source alpha is 255 and goes to
    // 0 where it is 0. Pixels outside the drawn quads are not touched.
    blendModes_[static_cast<int>(BlendMode::StencilKeep)] =
        compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
    // A failure here does not stop the renderer; opening a font fails later instead, and
    // rasterizeText returns nothing.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        platformLogError("SdlRenderer: SDL_ttf could not start: %s", TTF_GetError());
    }
}

// Destroying the SDL renderer also frees the textures still alive on it, so handles given out
// earlier are invalid from here on.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, f] : fonts_) {
        TTF_CloseFont(f);
    }
    SDL_DestroyRenderer(renderer_);
}

const char* SdlRenderer::getDriverName() const {
    static SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    return info.name;
}

// The pointer leads into the map and holds only until destroyTexture erases the entry.
const std::string* SdlRenderer::getSourceFile(BackendTexture* texture) const {
    const auto it = sourceFiles_.find(toSdl(texture));
    return it != sourceFiles_.end() ? &it->second : nullptr;
}

// Widened to 64 bits before multiplying, so large sizes cannot overflow int. A 1024x512 texture
// counts as 2,097,152 bytes.
void SdlRenderer::countTexture(SDL_Texture* texture, int width, int height) {
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
    textureBytes_[texture] = bytes;
    residentBytes_ += bytes;
}

// Takes ownership of the surface and frees it on success and failure alike, so callers must not
// touch it afterwards. The size is read before the free.
std::optional<TextureInfo> SdlRenderer::makeTexture(SDL_Surface* surface) {
    if (surface == nullptr) {
        return std::nullopt;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w;
    const int h = surface->h;
    SDL_FreeSurface(surface);
    if (t == nullptr) {
        platformLogError("SdlRenderer: cannot make a texture: %s", SDL_GetError());
        return std::nullopt;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    countTexture(t, w, h);
    return TextureInfo{fromSdl(t), w, h};
}

namespace {

// A decoded image file: the surface IMG_Load made, freed with it.
class DecodedSurface : public DecodedImage {
  public:
    explicit DecodedSurface(SDL_Surface* surface) : surface_(surface) {}
    // After release() the pointer is null, which SDL_FreeSurface ignores.
    ~DecodedSurface() override { SDL_FreeSurface(surface_); }
    DecodedSurface(const DecodedSurface&) = delete;
    DecodedSurface& operator=(const DecodedSurface&) = delete;
    // The surface, given up by this object.
    SDL_Surface* release() { return std::exchange(surface_, nullptr); }

  private:
    SDL_Surface* surface_;
};

}  // namespace

// Touches neither the SDL renderer nor the maps. A failure is not logged here: passing the null
// result to loadDecodedTexture makes it read the file again and log the error.
std::unique_ptr<DecodedImage> SdlRenderer::decodeImage(const std::string& path) const {
    SDL_Surface* surface = IMG_Load_RW(SdlResourceReader::openRWops(path), 1);
    return surface != nullptr ? std::make_unique<DecodedSurface>(surface) : nullptr;
}

std::optional<TextureInfo> SdlRenderer::loadTexture(const std::string& path) {
    return loadDecodedTexture(nullptr, path);
}

std::optional<TextureInfo> SdlRenderer::loadDecodedTexture(std::unique_ptr<DecodedImage> image,
                                                           const std::string& path) {
    // A null image, or one of another DecodedImage type, leaves decoded null and the file is read
    // instead. release() is needed because makeTexture frees the surface; without it the image's
    // destructor would free it a second time.
    auto* decoded = dynamic_cast<DecodedSurface*>(image.get());
    SDL_Surface* surface = decoded != nullptr ? decoded->release()
                                              : IMG_Load_RW(SdlResourceReader::openRWops(path), 1);
    if (surface == nullptr) {
        platformLogError("SdlRenderer: cannot read image %s: %s", path.c_str(), IMG_GetError());
        return std::nullopt;
    }
    auto info = makeTexture(surface);
    if (info) {
        sourceFiles_[toSdl(info->handle)] = path;
    }
    return info;
}

// Fonts are cached by path and size, so one file at 24 and 32 pixels is opened twice. The cache
// owns the font; callers only borrow it. A failure is not cached, so the next request tries again.
TTF_Font* SdlRenderer::font(const std::string& path, int size) {
    const auto key = std::make_pair(path, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* f = TTF_OpenFontRW(SdlResourceReader::openRWops(path), 1, size);
    if (f == nullptr) {
        platformLogError("SdlRenderer: cannot open font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

std::optional<TextureInfo> SdlRenderer::rasterizeText(const TextRequest& request) {
    TTF_Font* f = font(request.fontPath, request.sizePixels);
    if (f == nullptr || request.text.empty()) {
        return std::nullopt;
    }
    int align = TTF_WRAPPED_ALIGN_LEFT;
    if (request.alignment == TextAlignment::Center) {
        align = TTF_WRAPPED_ALIGN_CENTER;
    } else if (request.alignment == TextAlignment::Right) {
        align = TTF_WRAPPED_ALIGN_RIGHT;
    }
    // Alignment is state of the cached font, shared by all texts using it, so it is set before
    // every rendering.
    TTF_SetFontWrappedAlign(f, align);
    // White text lets the vertex colours tint it when it is drawn.
    const SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines only at newlines in the text.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, request.text.c_str(), white, 0);
    if (s == nullptr) {
        platformLogError("SdlRenderer: cannot render text: %s", TTF_GetError());
        return std::nullopt;
    }
    return makeTexture(s);
}

// Rereads the image file instead of the texture's pixels, so text, copies and render targets,
// which have no recorded path, give nothing.
std::optional<TextureInfo> SdlRenderer::createThresholdCopy(BackendTexture* source,
                                                            std::uint8_t threshold) {
    auto it = sourceFiles_.find(toSdl(source));
    if (it == sourceFiles_.end()) {
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_Load_RW(SdlResourceReader::openRWops(it->second), 1);
    if (loaded == nullptr) {
        return std::nullopt;
    }
    // Fixes the byte order to R, G, B, A whatever the file's format, which the p[3] access below
    // relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (s == nullptr) {
        return std::nullopt;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, which may be larger than width * 4.
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8* p = row + x * 4;
            // Alpha at or below the threshold becomes 0 and then rises twice as fast, up to 255.
            // With threshold 100, alpha 90 gives 0, 150 gives 100 and 228 gives 256, cut to 255.
            // With threshold 200, even alpha 255 reaches only 110.
            const int above = 2 * (static_cast<int>(p[3]) - static_cast<int>(threshold));
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(above < 0 ? 0 : (above > 255 ? 255 : above));
        }
    }
    SDL_UnlockSurface(s);
    return makeTexture(s);
}

std::optional<TextureInfo> SdlRenderer::createRenderTarget(int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, width, height);
    if (t == nullptr) {
        platformLogError("SdlRenderer: cannot make a %dx%d render target: %s", width, height,
                         SDL_GetError());
        return std::nullopt;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    countTexture(t, width, height);
    return TextureInfo{fromSdl(t), width, height};
}

void SdlRenderer::destroyTexture(BackendTexture* texture) {
    if (texture == nullptr) {
        return;
    }
    // Unbinds the texture first; otherwise target_ would keep a dead address, and a new texture at
    // that same address would be taken for the current target. The map entries go for the same
    // reason: their keys are addresses that can be reused.
    if (texture == target_) {
        setRenderTarget(nullptr);
    }
    sourceFiles_.erase(toSdl(texture));
    if (const auto it = textureBytes_.find(toSdl(texture)); it != textureBytes_.end()) {
        residentBytes_ -= it->second;
        textureBytes_.erase(it);
    }
    SDL_DestroyTexture(toSdl(texture));
}

// Gives pixels of the current target, or of the window's drawable when none is set; on a
// high-density display that can exceed the window's size.
void SdlRenderer::getOutputSize(int& width, int& height) const {
    SDL_Texture* current = SDL_GetRenderTarget(renderer_);
    if (current != nullptr) {
        SDL_QueryTexture(current, nullptr, nullptr, &width, &height);
        return;
    }
    SDL_GetRendererOutputSize(renderer_, &width, &height);
}

void SdlRenderer::setRenderTarget(BackendTexture* target) {
    if (target == target_) {
        return;
    }
    target_ = target;
    SDL_SetRenderTarget(renderer_, toSdl(target));
}

void SdlRenderer::clear(const Color4B& c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    int w = 0;
    int h = 0;
    getOutputSize(w, h);
    filledPixels_ += static_cast<double>(w) * static_cast<double>(h);
}

// Expects quadCount * 4 vertices; a null texture draws plain vertex colours.
void SdlRenderer::drawQuads(BackendTexture* texture, BlendMode blend, const Vertex* vertices,
                            int quadCount) {
    if (quadCount <= 0) {
        return;
    }
    const std::size_t needed = static_cast<std::size_t>(quadCount) * 6;
    // The index pattern is the same for every batch, so the buffer only grows and just the new
    // quads are filled in. Quad 1 has base 4 and gets 4, 5, 6 and 6, 5, 7: two triangles sharing
    // the edge between its second and third vertices.
    if (indices_.size() < needed) {
        std::size_t quads = indices_.size() / 6;
        indices_.resize(needed);
        for (; quads < static_cast<std::size_t>(quadCount); ++quads) {
            const int base = static_cast<int>(quads * 4);
            int* out = &indices_[quads * 6];
            out[0] = base;
            out[1] = base + 1;
            out[2] = base + 2;
            out[3] = base + 2;
            out[4] = base + 1;
            out[5] = base + 3;
        }
    }
    SDL_Texture* t = toSdl(texture);
    const SDL_BlendMode mode = blendModes_[static_cast<int>(blend)];
    if (t != nullptr) {
        SDL_SetTextureBlendMode(t, mode);
        // SDL turns a lone axis-aligned one-colour quad into a copy and leaves that colour
        // as the texture's modulation; keep the modulation neutral for every batch.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    } else {
        // Without a texture, SDL takes the blend mode from the renderer's draw state.
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    int w = 0;
    int h = 0;
    getOutputSize(w, h);
    filledPixels_ += fillPixels(vertices, quadCount, w, h);
    constexpr int stride = static_cast<int>(sizeof(Vertex));
    // SDL reads positions, colours and texture coordinates straight from the Vertex array, so x
    // and y, u and v must be adjacent floats and color four bytes in r, g, b, a order.
    SDL_RenderGeometryRaw(renderer_, t, &vertices[0].x, stride,
                          reinterpret_cast<const SDL_Color*>(&vertices[0].color), stride,
                          t != nullptr ? &vertices[0].u : nullptr, stride, quadCount * 4,
                          indices_.data(), quadCount * 6, static_cast<int>(sizeof(int)));
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
    if (finishEachFrame_) {
        Color4B ignored;
        // The value is of no interest; the read makes the driver finish its queued drawing.
        readPixel(0, 0, ignored);
    }
}

// Reads from the current target. On failure out keeps its old value.
bool SdlRenderer::readPixel(int x, int y, Color4B& out) {
    Uint8 px[4] = {0, 0, 0, 0};
    const SDL_Rect rect{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) {
        return false;
    }
    out = Color4B(px[0], px[1], px[2], px[3]);
    return true;
}

// A null target means the window, whose pixels must be read before present, as they are undefined
// after it. The previous target is restored on success and failure alike.
bool SdlRenderer::saveTarget(BackendTexture* target, const std::string& path, ImageFormat format) {
    BackendTexture* previous = target_;
    setRenderTarget(target);
    int w = 0;
    int h = 0;
    getOutputSize(w, h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    std::string error;
    bool ok = s != nullptr && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                   s->pixels, s->pitch) == 0;
    if (!ok) {
        error = "cannot save " + path + ": " + SDL_GetError();
    } else {
        // Whole or not at all: a failed save leaves whatever was at the path.
        std::unique_ptr<StagedOutputFile> out = StagedOutputFile::open(path, error);
        std::string reason;
        if (out != nullptr && !ImageFileWriter::write(s, format, out->stream(), reason)) {
            error = "cannot save " + path + ": " + reason;
            // Dropping the file here keeps commit from running on incomplete output.
            out.reset();
        }
        ok = out != nullptr && out->commit(error);
    }
    if (!ok) {
        platformLogError("SdlRenderer: %s", error.c_str());
    }
    SDL_FreeSurface(s);
    setRenderTarget(previous);
    return ok;
}

}  // namespace pe
