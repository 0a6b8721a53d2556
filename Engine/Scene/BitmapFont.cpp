/*
 * Loads bitmap fonts with their page texture and remembers each one, or its failure, under the
 * file name it was asked for. load looks at those two tables first, then finds and reads the file
 * and hands the text to parse, which builds the font without touching them. parse refuses a font
 * with a glyph beyond its page, so users of findGlyph can rely on the page bounds. The tables are
 * function statics and carry no lock.
 */
#include "Engine/Scene/BitmapFont.h"

#include <map>
#include <set>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/TextureCache.h"

namespace pe {
namespace {

std::map<std::string, std::shared_ptr<BitmapFont>>& cache() {
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}

// Fonts that could not be loaded: one log line each, not one per label.
std::set<std::string>& failed() {
    static std::set<std::string> names;
    return names;
}

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& fntFile) {
    if (auto it = cache().find(fntFile); it != cache().end()) {
        return it->second;
    }
    if (failed().count(fntFile) != 0) {
        return nullptr;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(fntFile);
    std::optional<std::string> text;
    if (!path.empty()) {
        text = FileUtils::getInstance().readResource(path);
    }
    std::shared_ptr<BitmapFont> font;
    if (!text) {
        platformLogError("BitmapFont: cannot read font file %s", fntFile.c_str());
    } else {
        // The page is sought beside the font: "fonts/a.fnt" gives the folder "fonts", and a path
        // without a slash gives none, so the page name is used alone.
        const auto slash = path.find_last_of('/');
        font = parse(*text, fntFile, slash == std::string::npos ? "" : path.substr(0, slash));
    }
    if (font) {
        cache()[fntFile] = font;
    } else {
        // An unreadable file, malformed text and a bad page all end here.
        failed().insert(fntFile);
    }
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& text, const std::string& name,
                                              const std::string& folder) {
    auto font = std::make_shared<BitmapFont>();
    std::string problem;
    if (!BitmapFontFile::parse(text, name, font->file_, problem)) {
        platformLogError("BitmapFont: %s", problem.c_str());
        return nullptr;
    }
    const std::string& pageFile = font->file_.pageFile;
    const std::string pagePath = folder.empty() ? pageFile : folder + "/" + pageFile;
    font->texture_ = TextureCache::getInstance().addImage(pagePath);
    if (!font->texture_) {
        platformLogError("BitmapFont: %s: cannot load its page %s", name.c_str(), pagePath.c_str());
        return nullptr;
    }
    // Checked only now because it takes the loaded texture to know the page's real size.
    std::uint32_t codePoint = 0;
    if (const Glyph* g = font->file_.glyphOutside(font->texture_->getPixelsWide(),
                                                  font->texture_->getPixelsHigh(), codePoint)) {
        platformLogError(
            "BitmapFont: %s: char %u (%d x %d pixels at %d, %d) lies outside its %d x %d page %s",
            name.c_str(), static_cast<unsigned>(codePoint), g->width, g->height, g->x, g->y,
            font->texture_->getPixelsWide(), font->texture_->getPixelsHigh(), pagePath.c_str());
        return nullptr;
    }
    return font;
}

void BitmapFont::purgeCache() {
    // Drops only the table's share: a font still held elsewhere lives on.
    cache().clear();
    failed().clear();
}

const BitmapFont::Glyph* BitmapFont::findGlyph(std::uint32_t codePoint) const {
    // The result points into this font's own table, so it must not outlive the font.
    auto it = file_.glyphs.find(codePoint);
    return it == file_.glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::getKerning(std::uint32_t first, std::uint32_t second) const {
    if (file_.kerning.empty()) {
        return 0;
    }
    // The pair is ordered: an entry for A then V says nothing about V then A.
    auto it = file_.kerning.find({first, second});
    return it == file_.kerning.end() ? 0 : it->second;
}

}  // namespace pe
