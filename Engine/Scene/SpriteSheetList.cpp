/*
 * Turns the XML text of a sprite sheet into range-checked numbers, and later compares the declared
 * atlas size with the loaded texture. parse reads the sheet's own attributes first, because
 * readFrame needs the atlas size to bound each frame. An AttributeReader fetches one attribute at
 * a time and, at the first problem, writes a message that starts with the sheet or frame; the
 * callers then return false at once, so that message reaches the top unchanged. Nothing is logged
 * here.
 */
#include "Engine/Scene/SpriteSheetList.h"

#include <pugixml.hpp>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <set>

#include "Engine/Base/QuotedText.h"
#include "Engine/Base/TextNumber.h"
#include "Engine/Scene/ImageHeader.h"

namespace pe {
namespace {

// Nine significant digits tell any two floats apart: the float just above 8 prints as 8.00000095,
// not as the limit 8 it broke.
std::string shown(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}

// Reads the attributes of one element, naming the element in every problem: the sheet
// ("main.plist: ") or one of its frames ("main.plist: frame main_a.png: ").
class AttributeReader {
  public:
    AttributeReader(const pugi::xml_node& node, std::string where, std::string& problem)
        : node_(node), where_(std::move(where)), problem_(problem) {}

    // The result is false in every case, so a check can set the message and leave in one
    // statement.
    bool fail(const std::string& what) {
        problem_ = where_ + what;
        return false;
    }

    // A finite decimal number from low to high; a missing attribute is `fallback` when one is
    // given (non-null), else a problem.
    bool number(const char* name, double low, double high, double& out,
                const double* fallback = nullptr) {
        const pugi::xml_attribute attr = node_.attribute(name);
        if (!attr) {
            if (fallback != nullptr) {
                // A fallback is not checked against low and high: the caller must pass one that
                // fits.
                out = *fallback;
                return true;
            }
            return fail(std::string(name) + " is missing");
        }
        const char* text = attr.value();
        // Parsed against the whole double range, so that a finite number outside low and high gets
        // the range message further down instead of this one.
        if (!TextNumber::parseWholeDouble(text, -DBL_MAX, DBL_MAX, out)) {
            return fail(std::string(name) + " is " + QuotedText::quote(text) +
                        ", not a finite number");
        }
        // Frames keep floats: every range is checked on the value as it is kept. (Every range
        // lies within the float range, so a value beyond it is simply out of range.)
        if (std::fabs(out) <= FLT_MAX) {
            // "8.0000001" becomes the float 8 and so passes a limit of 8. The test above is needed
            // because converting a double beyond the float range is undefined.
            out = static_cast<double>(static_cast<float>(out));
        }
        if (out < low || out > high) {
            return fail(std::string(name) + " is " + shown(out) + "; it must be " + shown(low) +
                        " to " + shown(high));
        }
        return true;
    }

    // A whole number from low to high; missing is `fallback` when given.
    bool whole(const char* name, int low, int high, int& out, const int* fallback = nullptr) {
        const pugi::xml_attribute attr = node_.attribute(name);
        if (!attr) {
            if (fallback != nullptr) {
                out = *fallback;
                return true;
            }
            return fail(std::string(name) + " is missing");
        }
        // The limits go to the parser, so text that is no number and a number out of range share
        // one message.
        if (!TextNumber::parseWholeInt(attr.value(), low, high, out)) {
            return fail(std::string(name) + " is " + QuotedText::quote(attr.value()) +
                        "; it must be a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high));
        }
        return true;
    }

  private:
    // A pugixml node is only a handle: the document that owns the data must outlive the reader.
    pugi::xml_node node_;
    std::string where_;
    // The caller's string, written only by fail, so it keeps its content while the checks pass.
    std::string& problem_;
};

constexpr double kMaxSide = ImageHeader::kMaxSide;

// The order of the checks matters, as earlier values limit later ones: w is the least sourceW, and
// both bound offsetX. With w 30 and sourceW 50 the offset may be -10 to 10; with sourceW 30 only 0
// is left. The name in `out` must be set before the call, for the messages; the other fields are
// written only when every check has passed.
bool readFrame(const pugi::xml_node& node, const std::string& sheetName, int atlasW, int atlasH,
               SpriteSheetList::Frame& out, std::string& problem) {
    AttributeReader attrs(node, sheetName + ": frame " + QuotedText::plainOrQuoted(out.name) + ": ",
                          problem);
    double x = 0, y = 0, w = 0, h = 0, sourceW = 0, sourceH = 0, offsetX = 0, offsetY = 0;
    int rotated = 0;
    // Variables, because the fallback is passed by address; an attribute read without one is
    // required.
    const int notRotated = 0;
    const double noOffset = 0.0;
    // Each side first within the atlas, so that the sums below are exact in double.
    if (!attrs.number("x", 0, atlasW, x) || !attrs.number("y", 0, atlasH, y) ||
        !attrs.number("w", 0, kMaxSide, w) || !attrs.number("h", 0, kMaxSide, h) ||
        !attrs.whole("rotated", 0, 1, rotated, &notRotated)) {
        return false;
    }
    // The sides are swapped for this test only. A rotated frame with w 30 and h 50 covers 50 x 30
    // atlas pixels, so in a 100 x 100 atlas x may be at most 50 and y at most 70; the rectangle
    // stored below stays 30 x 50.
    const double areaW = rotated != 0 ? h : w;
    const double areaH = rotated != 0 ? w : h;
    if (x + areaW > atlasW || y + areaH > atlasH) {
        return attrs.fail("lies outside the atlas: " + shown(areaW) + " x " + shown(areaH) +
                          " pixels at (" + shown(x) + ", " + shown(y) + ") in " +
                          std::to_string(atlasW) + " x " + std::to_string(atlasH));
    }
    // The untrimmed picture holds the trimmed one.
    if (!attrs.number("sourceW", w, kMaxSide, sourceW) ||
        !attrs.number("sourceH", h, kMaxSide, sourceH) ||
        !attrs.number("offsetX", 0.0 - (sourceW - w) / 2, (sourceW - w) / 2, offsetX, &noOffset) ||
        !attrs.number("offsetY", 0.0 - (sourceH - h) / 2, (sourceH - h) / 2, offsetY, &noOffset)) {
        // The lower offset limits are written as 0.0 minus the half so that an untrimmed side
        // gives 0, which a message would otherwise show as -0.
        return false;
    }
    // These casts lose nothing: number has already rounded the values to floats, so what was
    // checked is what is kept.
    out.rect = Rect2D(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                      static_cast<float>(h));
    out.rotated = rotated != 0;
    out.offset = Point2D(static_cast<float>(offsetX), static_cast<float>(offsetY));
    out.source = Size2D(static_cast<float>(sourceW), static_cast<float>(sourceH));
    return true;
}

}  // namespace

bool SpriteSheetList::parse(const std::string& text, const std::string& sheetName,
                            float defaultScale, SpriteSheetList& out, std::string& problem) {
    // Starts from an empty list, so a reused object keeps no frames of an earlier read.
    out = SpriteSheetList();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        problem = sheetName + " is not well-formed XML (" + parsed.description() + " at offset " +
                  std::to_string(parsed.offset) + ")";
        return false;
    }
    const pugi::xml_node sheet = doc.child("sheet");
    if (!sheet) {
        problem = sheetName + " has no <sheet> root";
        return false;
    }
    AttributeReader attrs(sheet, sheetName + ": ", problem);
    // A missing attribute reads as an empty string, so one test refuses both a missing and an
    // empty name.
    out.textureName = sheet.attribute("texture").as_string();
    if (out.textureName.empty()) {
        return attrs.fail("the texture name is missing");
    }
    double scale = 0.0;
    const double fallbackScale = defaultScale;
    if (!attrs.whole("width", 1, ImageHeader::kMaxSide, out.width) ||
        !attrs.whole("height", 1, ImageHeader::kMaxSide, out.height) ||
        !attrs.number("scale", kMinScale, kMaxScale, scale, &fallbackScale)) {
        return false;
    }
    out.scale = static_cast<float>(scale);

    // SpriteFrameCache keys frames by name, so a second frame of the same name would silently
    // replace the first.
    std::set<std::string> names;
    for (const pugi::xml_node node : sheet.children("frame")) {
        Frame frame;
        frame.name = node.attribute("name").as_string();
        if (frame.name.empty()) {
            problem = sheetName + " has a frame without a name";
            return false;
        }
        if (!names.insert(frame.name).second) {
            problem =
                sheetName + ": frame " + QuotedText::plainOrQuoted(frame.name) + " is given twice";
            return false;
        }
        if (!readFrame(node, sheetName, out.width, out.height, frame, problem)) {
            return false;
        }
        out.frames.push_back(std::move(frame));
    }
    // A sheet without frame elements is accepted and gives an empty list.
    return true;
}

bool SpriteSheetList::matchesAtlas(const std::string& sheetName, int atlasWidth, int atlasHeight,
                                   std::string& problem) const {
    // Both sides must be equal: a larger atlas is refused too, although every frame would lie
    // inside it.
    if (atlasWidth == width && atlasHeight == height) {
        return true;
    }
    problem = sheetName + ": its atlas " + textureName + " is " + std::to_string(atlasWidth) +
              " x " + std::to_string(atlasHeight) + " pixels, the sheet says " +
              std::to_string(width) + " x " + std::to_string(height);
    return false;
}

}  // namespace pe
