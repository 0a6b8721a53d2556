#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Scene/BitmapFontFile.h"
#include "Engine/Scene/Texture.h"

namespace pe {

// A bitmap font in the AngelCode text format (.fnt, read by BitmapFontFile) with one page
// image. Metrics are pixels of the page; the page is art at the content scale, so a label
// divides them by it. Every glyph lies inside the page.
class BitmapFont {
  public:
    using Glyph = BitmapFontFile::Glyph;

    // Loads (or returns the loaded) font; nullptr when the file cannot be read or is malformed,
    // or its page cannot be loaded. A font that failed is logged once, with its file name, and
    // is not read again until purgeCache(): every label of it asks again.
    static std::shared_ptr<BitmapFont> load(const std::string& fntFile);
    // Parses .fnt text (logging what is wrong); the page image is looked up beside `folder`.
    static std::shared_ptr<BitmapFont> parse(const std::string& text, const std::string& name,
                                             const std::string& folder);
    // Forgets loaded fonts and failed ones.
    static void purgeCache();

    int getLineHeight() const { return file_.lineHeight; }
    int getBase() const { return file_.base; }
    const Glyph* findGlyph(std::uint32_t codePoint) const;
    int getKerning(std::uint32_t first, std::uint32_t second) const;
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

  private:
    BitmapFontFile file_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace pe
