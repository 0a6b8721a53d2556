/*
 * Lays out a string as textured quads and queues them for drawing. The quads come either from a
 * bitmap font, one for each visible glyph, or from the renderer as one picture of the whole text.
 * Both paths measure in pixels, divide by the content scale to get design units and set the
 * content size. A layout fills the local quads; drawing turns them into world quads and reuses
 * those until the transform or the layout changes.
 */
#include "Engine/Scene/Label.h"

#include <algorithm>
#include <cmath>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/RenderQueue.h"
#include "Engine/Scene/Texture.h"

namespace pe {
namespace {

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<std::uint32_t> codePoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = 1;
        std::uint32_t cp = c;
        if (c >= 0xF0) {
            len = 4;
            cp = c & 0x07u;
        } else if (c >= 0xE0) {
            len = 3;
            cp = c & 0x0Fu;
        } else if (c >= 0xC0) {
            len = 2;
            cp = c & 0x1Fu;
        } else if (c >= 0x80) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the string yields one replacement character and ends
        // the decoding, so the loop below does not read past the end.
        if (i + static_cast<std::size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            break;
        }
        // Each following byte adds six bits below those of the lead byte: C3 A9 starts as 3 and
        // becomes 3 * 64 + 41 = 233, which is U+00E9.
        for (int k = 1; k < len; ++k) {
            cp = (cp << 6) |
                 (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

}  // namespace

std::unique_ptr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                                               TextAlignment alignment) {
    auto label = std::make_unique<Label>();
    label->alignment_ = alignment;
    label->bmFont_ = BitmapFont::load(fntFile);
    // The font must be in place before the text, because setting the text runs the layout that
    // uses it.
    label->setString(text);
    return label;
}

std::unique_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize, TextAlignment alignment) {
    auto label = std::make_unique<Label>();
    label->alignment_ = alignment;
    label->fontSize_ = fontSize;
    label->ttfPath_ = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (label->ttfPath_.empty()) {
        platformLogError("Label: font file not found: %s", fontFile.c_str());
    }
    label->setString(text);
    return label;
}

Label::Label() {
    setAnchorPoint(Point2D(0.5f, 0.5f));
}

Label::~Label() = default;

void Label::setString(const std::string& text) {
    // Equal text that has no quads is laid out again, so a font-file label made while there was no
    // renderer can be filled by setting the same text later.
    if (text == text_ && !localQuads_.empty()) {
        return;
    }
    text_ = text;
    layout();
}

void Label::layout() {
    localQuads_.clear();
    // A plain pointer to a texture held by the font or by ttfTexture_; cleared first so that a
    // layout which produces nothing does not keep pointing at the old one.
    texture_ = nullptr;
    quadsDirty_ = true;
    if (bmFont_) {
        layoutBitmap();
    } else if (!ttfPath_.empty()) {
        layoutTtf();
    } else {
        setContentSize(Size2D());
    }
    // Kept as long as the local quads, since draw writes into it by index without growing it.
    worldQuads_.resize(localQuads_.size());
}

void Label::layoutBitmap() {
    const float scale = Director::getInstance().getContentScaleFactor();
    const std::shared_ptr<Texture>& page = bmFont_->getTexture();
    texture_ = page.get();
    const float texW = static_cast<float>(page->getPixelsWide());
    const float texH = static_cast<float>(page->getPixelsHigh());
    const float lineHeight = static_cast<float>(bmFont_->getLineHeight());

    // First pass: glyph boxes in pixels with the pen at each line's left end, y down from the
    // top of the first line; remember each line's width for alignment.
    struct Placed {
        Quad quad;
        std::size_t line;
    };
    std::vector<Placed> placed;
    std::vector<float> lineWidths(1, 0.0f);
    float pen = 0.0f;
    std::uint32_t previous = 0;
    for (std::uint32_t cp : codePoints(text_)) {
        if (cp == '\n') {
            lineWidths.push_back(0.0f);
            pen = 0.0f;
            previous = 0;
            continue;
        }
        const BitmapFont::Glyph* g = bmFont_->findGlyph(cp);
        // A character the font lacks takes no width and leaves previous alone, so its neighbours
        // are kerned as if they were adjacent.
        if (g == nullptr) {
            continue;
        }
        pen += static_cast<float>(bmFont_->getKerning(previous, cp));
        previous = cp;
        const std::size_t line = lineWidths.size() - 1;
        // A glyph without a picture, such as a space, gets no quad but still moves the pen.
        if (g->width > 0 && g->height > 0) {
            Placed p;
            p.line = line;
            const float left = pen + static_cast<float>(g->xOffset);
            const float top =
                static_cast<float>(line) * lineHeight + static_cast<float>(g->yOffset);
            const float right = left + static_cast<float>(g->width);
            const float bottom = top + static_cast<float>(g->height);
            const float xs[4] = {left, left, right, right};
            const float ys[4] = {top, bottom, top, bottom};
            const float us[4] = {0, 0, 1, 1};
            const float vs[4] = {0, 1, 0, 1};
            for (int i = 0; i < 4; ++i) {
                p.quad.pos[i] = Point2D(xs[i], ys[i]);
                p.quad.u[i] =
                    (static_cast<float>(g->x) + us[i] * static_cast<float>(g->width)) / texW;
                p.quad.v[i] =
                    (static_cast<float>(g->y) + vs[i] * static_cast<float>(g->height)) / texH;
            }
            placed.push_back(p);
        }
        pen += static_cast<float>(g->xAdvance);
        lineWidths[line] = std::max(lineWidths[line], pen);
    }
    const float widest = *std::max_element(lineWidths.begin(), lineWidths.end());
    const float totalHeight = lineHeight * static_cast<float>(lineWidths.size());
    // Second pass, possible now that the widest line is known: with a widest line of 100 pixels
    // and this one 60, centring shifts by 20 and right alignment by 40.
    for (Placed& p : placed) {
        float shift = 0.0f;
        if (alignment_ == TextAlignment::Center) {
            shift = (widest - lineWidths[p.line]) * 0.5f;
        } else if (alignment_ == TextAlignment::Right) {
            shift = widest - lineWidths[p.line];
        }
        for (Point2D& pos : p.quad.pos) {
            // Turns y to point up and scales to design units: with a total height of 40 and scale
            // 2, pixel y 10 becomes 15.
            pos = Point2D((pos.x + shift) / scale, (totalHeight - pos.y) / scale);
        }
        localQuads_.push_back(p.quad);
    }
    setContentSize(Size2D(widest / scale, totalHeight / scale));
}

void Label::layoutTtf() {
    ttfTexture_.reset();
    Renderer* renderer = Director::getInstance().getRenderer();
    if (renderer == nullptr || text_.empty()) {
        setContentSize(Size2D());
        return;
    }
    const float scale = Director::getInstance().getContentScaleFactor();
    TextRequest request;
    request.fontPath = ttfPath_;
    // Size 12 at scale 2 asks for 24 pixels; dividing the picture's size by the same scale below
    // brings it back to design units.
    request.sizePixels = static_cast<int>(std::lround(fontSize_ * scale));
    request.text = text_;
    request.alignment = alignment_;
    auto info = renderer->rasterizeText(request);
    if (!info) {
        setContentSize(Size2D());
        return;
    }
    ttfTexture_ = std::make_shared<Texture>(renderer, *info, "text");
    texture_ = ttfTexture_.get();
    const float w = static_cast<float>(info->width) / scale;
    const float h = static_cast<float>(info->height) / scale;
    Quad q;
    const float xs[4] = {0, 0, w, w};
    const float ys[4] = {h, 0, h, 0};
    const float us[4] = {0, 0, 1, 1};
    const float vs[4] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        q.pos[i] = Point2D(xs[i], ys[i]);
        q.u[i] = us[i];
        q.v[i] = vs[i];
    }
    localQuads_.push_back(q);
    setContentSize(Size2D(w, h));
}

void Label::draw(RenderQueue& queue, bool transformChanged) {
    if (localQuads_.empty() || displayedOpacity_ == 0) {
        return;
    }
    // The flag is needed beside transformChanged because new text can arrive while the node stands
    // still, and the world quads would then keep the old glyphs.
    if (transformChanged || quadsDirty_) {
        const AffineTransform& world = getWorldTransform();
        for (std::size_t k = 0; k < localQuads_.size(); ++k) {
            worldQuads_[k] = localQuads_[k];
            for (Point2D& p : worldQuads_[k].pos) {
                p = world.apply(p);
            }
        }
        quadsDirty_ = false;
    }
    const Color4B color(displayedColor_, displayedOpacity_);
    for (const Quad& q : worldQuads_) {
        queue.addQuad(texture_, BlendMode::Alpha, q, color);
    }
}

}  // namespace pe
