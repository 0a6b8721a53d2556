#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "Engine/Scene/Texture.h"

namespace pe {

// A bitmap font in the AngelCode text format (.fnt) with one page image. Metrics are pixels of
// the page; the page is art at the content scale, so a label divides them by it.
class BitmapFont {
  public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
    };

    // Loads (or returns the loaded) font; nullptr after a log line naming the file when the
    // file cannot be read or is malformed.
    static std::shared_ptr<BitmapFont> load(const std::string& fntFile);
    // Parses .fnt text; the page image is looked up beside `folder`.
    static std::shared_ptr<BitmapFont> parse(const std::string& text, const std::string& name,
                                             const std::string& folder);
    static void purgeCache();

    int getLineHeight() const { return lineHeight_; }
    int getBase() const { return base_; }
    const Glyph* findGlyph(std::uint32_t codePoint) const;
    int getKerning(std::uint32_t first, std::uint32_t second) const;
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

  private:
    int lineHeight_ = 0;
    int base_ = 0;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> kerning_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace pe
