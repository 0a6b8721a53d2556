#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/BitmapFont.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Quad.h"
#include "Engine/Scene/TextAlignment.h"

namespace pe {

class Texture;

// Text in a bitmap font (.fnt, glyph quads batched with other art of the same page) or in a
// TrueType font (rasterised once per text change). Text is UTF-8; '\n' starts a line; lines
// align within the widest one. Content size is the text's size in design units; anchor at the
// centre. Colour tints the text. A font that cannot be loaded gives an empty label (logged).
class Label : public Node {
  public:
    static std::unique_ptr<Label> createWithBMFont(const std::string& fntFile,
                                                   const std::string& text,
                                                   TextAlignment alignment = TextAlignment::Left);
    // fontSize in design units (points of the design resolution).
    static std::unique_ptr<Label> createWithTTF(const std::string& text,
                                                const std::string& fontFile, float fontSize,
                                                TextAlignment alignment = TextAlignment::Center);
    Label();
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void draw(RenderQueue& queue, bool transformChanged) override;

  private:
    void layout();
    void layoutBitmap();
    void layoutTtf();

    std::string text_;
    TextAlignment alignment_ = TextAlignment::Left;
    std::shared_ptr<BitmapFont> bmFont_;
    std::string ttfPath_;
    float fontSize_ = 0.0f;
    std::shared_ptr<Texture> ttfTexture_;
    std::vector<Quad> localQuads_;
    std::vector<Quad> worldQuads_;
    Texture* texture_ = nullptr;
    bool quadsDirty_ = true;
};

}  // namespace pe
