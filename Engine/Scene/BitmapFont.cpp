/*
 * Turns the text description of a bitmap font into lookup tables for glyphs and kerning, plus the
 * texture of its page. Loading first asks a cache keyed by the requested name, then reads the file
 * and hands the text to the parser, which splits each line into a tag and its fields and acts on
 * the tag. A font is returned complete or not at all: it enters the cache only after the text and
 * the page image have both succeeded. Lookups afterwards only read the tables.
 */
#include "Engine/Scene/BitmapFont.h"

#include <sstream>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/TextureCache.h"

namespace pe {
namespace {

std::map<std::string, std::shared_ptr<BitmapFont>>& cache() {
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fieldsOf(const std::string& line, std::string& tag) {
    // For the line: char id=65 x=2, the tag becomes "char" and the fields are id "65" and x "2". A
    // repeated key keeps its last value.
    std::map<std::string, std::string> fields;
    std::size_t i = 0;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
        ++i;
    }
    tag = line.substr(0, i);
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ') {
            ++i;
        }
        // A word without an equals sign is dropped. The outer loop then skips the blank it stopped
        // at, so the scan keeps moving.
        if (i >= line.size() || line[i] != '=') {
            continue;
        }
        const std::string key = line.substr(keyStart, i - keyStart);
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // Quotes let a value hold spaces, as in file="my font.png". Without a closing quote
            // the value runs to the end of the line.
            const std::size_t close = line.find('"', i + 1);
            value =
                line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                ++i;
            }
            value = line.substr(valueStart, i - valueStart);
        }
        fields[key] = value;
    }
    return fields;
}

// Returns false for a missing, empty or partly numeric value such as "12px", and then leaves `out`
// as it was.
bool intField(const std::map<std::string, std::string>& f, const char* key, int& out) {
    auto it = f.find(key);
    if (it == f.end() || it->second.empty()) {
        return false;
    }
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    if (end == nullptr || *end != '\0') {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& fntFile) {
    // The key is the name as requested, not the resolved path, so two names for one file give two
    // fonts.
    if (auto it = cache().find(fntFile); it != cache().end()) {
        return it->second;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(fntFile);
    std::optional<std::string> text;
    if (!path.empty()) {
        text = FileUtils::readWholeFile(path);
    }
    // Reached both when the name resolves to no path and when reading fails. Failures are not
    // cached, so a later call tries again.
    if (!text) {
        platformLogError("BitmapFont: cannot read font file %s", fntFile.c_str());
        return nullptr;
    }
    const auto slash = path.find_last_of('/');
    // The page is named relative to the font file: "fonts/a.fnt" gives the folder "fonts", and a
    // path without a slash gives an empty one.
    auto font = parse(*text, fntFile, slash == std::string::npos ? "" : path.substr(0, slash));
    if (font) {
        cache()[fntFile] = font;
    }
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& text, const std::string& name,
                                              const std::string& folder) {
    auto font = std::make_shared<BitmapFont>();
    std::string pageFile;
    bool haveCommon = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string tag;
        const auto f = fieldsOf(line, tag);
        if (tag == "common") {
            if (!intField(f, "lineHeight", font->lineHeight_) ||
                !intField(f, "base", font->base_) || font->lineHeight_ <= 0) {
                platformLogError("BitmapFont: %s line %d: bad common line", name.c_str(), lineNo);
                return nullptr;
            }
            haveCommon = true;
        } else if (tag == "page") {
            int id = -1;
            // Only page 0 is used; lines for other pages are passed over without an error.
            if (intField(f, "id", id) && id == 0 && f.count("file") != 0) {
                pageFile = f.at("file");
            }
        } else if (tag == "char") {
            int id = 0;
            Glyph g;
            // Offsets and advance may be negative, sizes may not. A negative id is refused because
            // the cast to unsigned below would turn it into a huge code point.
            if (!intField(f, "id", id) || !intField(f, "x", g.x) || !intField(f, "y", g.y) ||
                !intField(f, "width", g.width) || !intField(f, "height", g.height) ||
                !intField(f, "xoffset", g.xOffset) || !intField(f, "yoffset", g.yOffset) ||
                !intField(f, "xadvance", g.xAdvance) || id < 0 || g.width < 0 || g.height < 0) {
                platformLogError("BitmapFont: %s line %d: bad char line", name.c_str(), lineNo);
                return nullptr;
            }
            font->glyphs_[static_cast<std::uint32_t>(id)] = g;
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            // Kerning only refines spacing, so an incomplete line is skipped instead of rejecting
            // the font.
            if (intField(f, "first", first) && intField(f, "second", second) &&
                intField(f, "amount", amount)) {
                font->kerning_[{static_cast<std::uint32_t>(first),
                                static_cast<std::uint32_t>(second)}] = amount;
            }
        }
    }
    if (!haveCommon || pageFile.empty() || font->glyphs_.empty()) {
        platformLogError("BitmapFont: %s lacks its common line, page 0 or characters",
                         name.c_str());
        return nullptr;
    }
    const std::string pagePath = folder.empty() ? pageFile : folder + "/" + pageFile;
    // The image is requested last, so malformed text never causes a texture load.
    font->texture_ = TextureCache::getInstance().addImage(pagePath);
    if (!font->texture_) {
        platformLogError("BitmapFont: %s: cannot load its page %s", name.c_str(), pagePath.c_str());
        return nullptr;
    }
    return font;
}

// Labels or other holders of a shared pointer keep their font; the next load builds a new object.
void BitmapFont::purgeCache() {
    cache().clear();
}

// The pointer refers into this font's table, so it must not outlive the font. Null means the font
// has no such character.
const BitmapFont::Glyph* BitmapFont::findGlyph(std::uint32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BitmapFont::getKerning(std::uint32_t first, std::uint32_t second) const {
    if (kerning_.empty()) {
        return 0;
    }
    // The pair is ordered: an entry for A then V says nothing about V then A.
    auto it = kerning_.find({first, second});
    return it == kerning_.end() ? 0 : it->second;
}

}  // namespace pe
