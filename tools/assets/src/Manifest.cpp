/*
 * Reads the JSON manifest into plain specs and checks them on the way, so the build steps can rely
 * on what they look up. load() goes through sheets, fonts and sounds in turn, using small typed
 * readers that either return a value or throw through fail(). The first problem ends the load, so
 * a caller never receives a half-read manifest. Afterwards the find methods search the stored
 * specs by name and return pointers into the manifest.
 */
#include "Manifest.h"

#include "Utf8.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace plovantis::assets {
namespace {

using Value = rapidjson::Value;

// Being noreturn lets the readers go on after a failed check as if it had passed, with no return
// value to invent.
[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + ": " + what);
}

// An absent optional key gives an empty string, but a value of the wrong type fails whether or not
// the key is required.
std::string getString(const std::string& path, const Value& v, const char* key,
                      const std::string& where, bool required = true) {
    if (!v.HasMember(key)) {
        if (required) {
            fail(path, where + " has no \"" + key + "\"");
        }
        return {};
    }
    if (!v[key].IsString()) {
        fail(path, where + ": \"" + key + "\" must be a string");
    }
    return v[key].GetString();
}

// The fallback stands in only for an absent key; a value that is not a number is an error.
double getNumber(const std::string& path, const Value& v, const char* key, const std::string& where,
                 double fallback) {
    if (!v.HasMember(key)) {
        return fallback;
    }
    if (!v[key].IsNumber()) {
        fail(path, where + ": \"" + key + "\" must be a number");
    }
    return v[key].GetDouble();
}

bool getBool(const std::string& path, const Value& v, const char* key, const std::string& where) {
    if (!v.HasMember(key)) {
        return false;
    }
    if (!v[key].IsBool()) {
        fail(path, where + ": \"" + key + "\" must be true or false");
    }
    return v[key].GetBool();
}

unsigned getColour(const std::string& path, const Value& v, const char* key,
                   const std::string& where, unsigned fallback) {
    // An empty string counts as absent here and gives the fallback.
    const std::string text = getString(path, v, key, where, false);
    if (text.empty()) {
        return fallback;
    }
    // stoul would accept signs, spaces and a "0x" prefix, so the digits are checked first.
    // "ff8000" then becomes 0xff8000.
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        fail(path, where + ": \"" + key + "\" must be six hex digits RRGGBB, not \"" + text + "\"");
    }
    return static_cast<unsigned>(std::stoul(text, nullptr, 16));
}

// The reference points into the parsed document and is valid only while that document lives.
const Value& getArray(const std::string& path, const Value& v, const char* key) {
    if (!v.HasMember(key) || !v[key].IsArray()) {
        fail(path, std::string("the manifest needs an array \"") + key + "\"");
    }
    return v[key];
}

FrameSpec readFrame(const std::string& path, const Value& v, const std::string& sheet) {
    const std::string where = "a frame of sheet " + sheet;
    if (!v.IsObject()) {
        fail(path, where + " is not an object");
    }
    FrameSpec f;
    f.name = getString(path, v, "name", where);
    // From here on messages can name the frame itself; before this only its sheet was known.
    const std::string me = "frame " + f.name;
    // Five characters is the shortest possible name, as in "a.png", and the length test also keeps
    // substr in range. FramePaths::svg relies on this when it cuts off the last four characters.
    if (f.name.size() < 5 || f.name.substr(f.name.size() - 4) != ".png") {
        fail(path, me + ": a frame name ends in .png");
    }
    // The order matters: each test makes the next one valid, since indexing a missing member or a
    // value that is not an array is an error in RapidJSON.
    if (!v.HasMember("size") || !v["size"].IsArray() || v["size"].Size() != 2 ||
        !v["size"][0].IsNumber() || !v["size"][1].IsNumber()) {
        fail(path, me + ": \"size\" must be [width, height] in design units");
    }
    f.width = v["size"][0].GetDouble();
    f.height = v["size"][1].GetDouble();
    if (f.width <= 0 || f.height <= 0) {
        fail(path, me + ": the size must be positive");
    }
    f.tinted = getBool(path, v, "tinted", me);
    return f;
}

}  // namespace

Manifest Manifest::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(path, "cannot open the manifest");
    }
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    if (doc.HasParseError()) {
        fail(path, std::string("not valid JSON at offset ") + std::to_string(doc.GetErrorOffset()) +
                       ": " + rapidjson::GetParseError_En(doc.GetParseError()));
    }
    if (!doc.IsObject()) {
        fail(path, "the manifest must be a JSON object");
    }
    Manifest m;
    // The cast drops any fraction, so 2.5 is read as 2, and 0.5 becomes 0 and is refused below.
    m.scale_ = static_cast<int>(getNumber(path, doc, "scale", "the manifest", 2));
    if (m.scale_ < 1) {
        fail(path, "\"scale\" must be at least 1");
    }

    // Kept outside the sheet loop so that a frame name is unique across all sheets, which
    // findFrame needs because it searches by frame name alone.
    std::set<std::string> frameNames;
    for (const Value& s : getArray(path, doc, "sheets").GetArray()) {
        SheetSpec sheet;
        sheet.name = getString(path, s, "name", "a sheet");
        for (const Value& f : getArray(path, s, "frames").GetArray()) {
            FrameSpec frame = readFrame(path, f, sheet.name);
            if (!frameNames.insert(frame.name).second) {
                fail(path, "frame " + frame.name + " is listed twice");
            }
            sheet.frames.push_back(std::move(frame));
        }
        if (sheet.frames.empty()) {
            fail(path, "sheet " + sheet.name + " has no frames");
        }
        m.sheets_.push_back(std::move(sheet));
    }

    for (const Value& v : getArray(path, doc, "fonts").GetArray()) {
        FontSpec f;
        f.name = getString(path, v, "name", "a font");
        const std::string me = "font " + f.name;
        f.kind = getString(path, v, "kind", me);
        f.source = getString(path, v, "source", me);
        f.licence = getString(path, v, "licence", me);
        // Only bitmap fonts have these settings read; a "copy" font keeps the defaults of
        // FontSpec.
        if (f.kind == "bitmap") {
            f.pixels = static_cast<int>(getNumber(path, v, "pixels", me, 0));
            f.outline = static_cast<int>(getNumber(path, v, "outline", me, 0));
            f.fill = getColour(path, v, "fill", me, 0xffffff);
            f.outlineColour = getColour(path, v, "outlineColour", me, 0);
            f.chars = decodeUtf8(getString(path, v, "chars", me));
            // An absent "pixels" was read as 0, so this test catches both a missing and a too
            // small size.
            if (f.pixels < 4 || f.chars.empty()) {
                fail(path, me + ": a bitmap font needs \"pixels\" (>= 4) and \"chars\"");
            }
        } else if (f.kind != "copy") {
            fail(path, me + ": \"kind\" must be \"copy\" or \"bitmap\", not \"" + f.kind + "\"");
        }
        m.fonts_.push_back(std::move(f));
    }

    for (const Value& v : getArray(path, doc, "sounds").GetArray()) {
        SoundSpec s;
        s.name = getString(path, v, "name", "a sound");
        const std::string me = "sound " + s.name;
        s.score = getString(path, v, "score", me);
        const std::string kind = getString(path, v, "kind", me);
        if (kind != "music" && kind != "effect") {
            fail(path, me + ": \"kind\" must be \"music\" or \"effect\"");
        }
        s.music = kind == "music";
        s.loop = getBool(path, v, "loop", me);
        if (!v.HasMember("seconds") || !v["seconds"].IsArray() || v["seconds"].Size() != 2 ||
            !v["seconds"][0].IsNumber() || !v["seconds"][1].IsNumber()) {
            fail(path, me + ": \"seconds\" must be [shortest, longest]");
        }
        s.minSeconds = v["seconds"][0].GetDouble();
        s.maxSeconds = v["seconds"][1].GetDouble();
        const auto dot = s.name.rfind('.');
        // The extension runs from the last dot and is compared by exact case. A name without a dot
        // gives an empty one and is refused.
        const std::string ext = dot == std::string::npos ? "" : s.name.substr(dot);
        if (ext != ".wav" && ext != ".mp3") {
            fail(path, me + ": a sound file ends in .wav or .mp3");
        }
        m.sounds_.push_back(std::move(s));
    }
    return m;
}

// Returns null when no sheet has the name. The pointer refers to this manifest's own storage, so
// the manifest must outlive it.
const SheetSpec* Manifest::findSheet(const std::string& name) const {
    for (const auto& s : sheets_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

// Font names are not checked for repeats while loading, so the first one listed is found. The same
// holds for sounds.
const FontSpec* Manifest::findFont(const std::string& name) const {
    for (const auto& f : fonts_) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

const SoundSpec* Manifest::findSound(const std::string& name) const {
    for (const auto& s : sounds_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

// Returns the sheet along with the frame because a frame's file paths are built from both names.
// The pointers last as long as the manifest, and nullopt means that no sheet lists the frame.
std::optional<std::pair<const SheetSpec*, const FrameSpec*>> Manifest::findFrame(
    const std::string& frameName) const {
    for (const auto& s : sheets_) {
        for (const auto& f : s.frames) {
            if (f.name == frameName) {
                return std::make_pair(&s, &f);
            }
        }
    }
    return std::nullopt;
}

}  // namespace plovantis::assets
