/*
 * Parses the text of a .fnt file into metrics, glyphs and kerning pairs, one line at a time. parse
 * splits a line into its tag and fields with fieldsOf, then reads the numbers through a
 * FieldReader, whose first problem becomes the error message. Lines with other tags are skipped. A
 * bad number in a common, char or kerning line ends the parse, leaving in the output what was read
 * before it.
 */
#include "Engine/Scene/BitmapFontFile.h"

#include <sstream>

#include "Engine/Base/QuotedText.h"
#include "Engine/Base/TextNumber.h"

namespace pe {
namespace {

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fieldsOf(const std::string& line, std::string& tag) {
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
        // A word without "=" is dropped. The scan has stopped at a space or the end, so the next
        // round moves on or the loop ends.
        if (i >= line.size() || line[i] != '=') {
            continue;
        }
        const std::string key = line.substr(keyStart, i - keyStart);
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // Quotes let a value hold spaces: file="my page.png" gives my page.png. Without a
            // closing quote the rest of the line is the value.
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
        // When a key is repeated on a line, the last value wins.
        fields[key] = value;
    }
    return fields;
}

// Reads the whole-number fields of one line, remembering the first that is missing or out of
// its range.
class FieldReader {
  public:
    explicit FieldReader(const std::map<std::string, std::string>& fields) : fields_(fields) {}

    bool read(const char* key, int low, int high, int& out) {
        // Once a read has failed, later ones fail too and leave the message alone, so it names the
        // first problem.
        if (!problem_.empty()) {
            return false;
        }
        const auto it = fields_.find(key);
        if (it == fields_.end()) {
            problem_ = std::string(key) + " is missing";
            return false;
        }
        if (!TextNumber::parseWholeInt(it->second.c_str(), low, high, out)) {
            problem_ = std::string(key) + " is " + QuotedText::quote(it->second) +
                       ", not a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high);
            return false;
        }
        return true;
    }
    const std::string& problem() const { return problem_; }

  private:
    // Only a reference, so the map must outlive the reader; parse keeps it in a local for that
    // reason.
    const std::map<std::string, std::string>& fields_;
    std::string problem_;
};

constexpr int kMax = BitmapFontFile::kMaxMetric;

}  // namespace

bool BitmapFontFile::parse(const std::string& text, const std::string& name, BitmapFontFile& out,
                           std::string& problem) {
    // Starts from an empty font, so nothing of an earlier parse into the same object remains.
    out = BitmapFontFile();
    bool haveCommon = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto bad = [&](const char* what, const FieldReader& fields) {
        problem = name + " line " + std::to_string(lineNo) + ": bad " + what +
                  " line: " + fields.problem();
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::string tag;
        const auto f = fieldsOf(line, tag);
        FieldReader fields(f);
        if (tag == "common") {
            if (!fields.read("lineHeight", 1, kMax, out.lineHeight) ||
                !fields.read("base", 0, kMax, out.base)) {
                return bad("common", fields);
            }
            haveCommon = true;
        } else if (tag == "page") {
            int id = -1;
            // Only page 0 with a file name is taken. Any other page line, even one with an
            // unreadable id, is passed over without an error; if none fits, the check after the
            // loop reports it.
            if (fields.read("id", 0, kMax, id) && id == 0 && f.count("file") != 0) {
                out.pageFile = f.at("file");
            }
        } else if (tag == "char") {
            int id = 0;
            // Filled as a local first, so a line that fails halfway leaves no partial glyph in the
            // table.
            Glyph g;
            if (!fields.read("id", 0, kMaxCodePoint, id) || !fields.read("x", 0, kMax, g.x) ||
                !fields.read("y", 0, kMax, g.y) || !fields.read("width", 0, kMax, g.width) ||
                !fields.read("height", 0, kMax, g.height) ||
                !fields.read("xoffset", -kMax, kMax, g.xOffset) ||
                !fields.read("yoffset", -kMax, kMax, g.yOffset) ||
                !fields.read("xadvance", -kMax, kMax, g.xAdvance)) {
                return bad("char", fields);
            }
            // The range check has ruled out negative ids, so the cast keeps the value. A repeated
            // id replaces the earlier glyph.
            out.glyphs[static_cast<std::uint32_t>(id)] = g;
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!fields.read("first", 0, kMaxCodePoint, first) ||
                !fields.read("second", 0, kMaxCodePoint, second) ||
                !fields.read("amount", -kMax, kMax, amount)) {
                return bad("kerning", fields);
            }
            out.kerning[{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second)}] =
                amount;
        }
    }
    // Kerning is not asked for: a font without it is complete.
    if (!haveCommon || out.pageFile.empty() || out.glyphs.empty()) {
        problem = name + " lacks its common line, page 0 or characters";
        return false;
    }
    return true;
}

const BitmapFontFile::Glyph* BitmapFontFile::glyphOutside(int pageWidth, int pageHeight,
                                                          std::uint32_t& codePoint) const {
    // The smallest such code point, so that the message does not depend on the hash order.
    const Glyph* outside = nullptr;
    for (const auto& [id, g] : glyphs) {
        // A glyph may end exactly on the edge: x 200 with width 56 fits a page 256 wide, width 57
        // does not. Only the right and bottom edges are tested, as parse admits no negative x or
        // y. codePoint is compared only after a first hit has set it, so the caller's starting
        // value does not matter.
        if ((g.x + g.width > pageWidth || g.y + g.height > pageHeight) &&
            (outside == nullptr || id < codePoint)) {
            codePoint = id;
            outside = &g;
        }
    }
    return outside;
}

}  // namespace pe
