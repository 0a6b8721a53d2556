/*
 * Loads sprite sheets from XML and serves their frames by name. Loading parses and checks the
 * whole sheet, then fetches its atlas, and only then changes the maps. A sheet's name is the key
 * to both its frame names and its load count, which removal uses to decide when the frames go.
 */
#include "Engine/Scene/SpriteFrameCache.h"

#include <pugixml.hpp>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/TextureCache.h"

namespace pe {
namespace {

// A path without a slash gives an empty folder, and the texture name is then used as it stands.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Reads a required non-negative number attribute; false when missing or negative.
bool readNumber(const pugi::xml_node& node, const char* name, float& out) {
    const pugi::xml_attribute attr = node.attribute(name);
    if (!attr) {
        return false;
    }
    out = attr.as_float(-1.0f);
    return out >= 0.0f;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    // A sheet already present is only counted again, without reading the file, so each successful
    // load needs its own removal.
    if (framesOfSheet_.count(plistFile) != 0) {
        ++loadsOfSheet_[plistFile];
        return true;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
    std::optional<std::string> text;
    if (!path.empty()) {
        text = FileUtils::readWholeFile(path);
    }
    if (!text) {
        platformLogError("SpriteFrameCache: cannot read sprite sheet %s", plistFile.c_str());
        return false;
    }
    return addSpriteFramesWithText(*text, plistFile, folderOf(path));
}

// Every failure returns before the maps are touched, so a bad frame late in the sheet leaves none
// of the earlier ones registered.
bool SpriteFrameCache::addSpriteFramesWithText(const std::string& text,
                                               const std::string& sheetName,
                                               const std::string& textureFolder) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        platformLogError("SpriteFrameCache: %s is not well-formed XML (%s at offset %td)",
                         sheetName.c_str(), parsed.description(), parsed.offset);
        return false;
    }
    const pugi::xml_node sheet = doc.child("sheet");
    if (!sheet) {
        platformLogError("SpriteFrameCache: %s has no <sheet> root", sheetName.c_str());
        return false;
    }
    const std::string textureName = sheet.attribute("texture").as_string();
    float atlasW = 0.0f;
    float atlasH = 0.0f;
    if (textureName.empty() || !readNumber(sheet, "width", atlasW) ||
        !readNumber(sheet, "height", atlasH)) {
        platformLogError("SpriteFrameCache: %s lacks its texture name or atlas size",
                         sheetName.c_str());
        return false;
    }
    // A sheet without its own scale takes the director's content scale factor.
    const float scale =
        sheet.attribute("scale").as_float(Director::getInstance().getContentScaleFactor());

    // Holds a checked frame until the atlas texture, which each SpriteFrame needs, has been
    // loaded.
    struct Parsed {
        std::string name;
        Rect2D rect;
        bool rotated;
        Point2D offset;
        Size2D source;
    };
    std::vector<Parsed> parsedFrames;
    for (const pugi::xml_node frame : sheet.children("frame")) {
        Parsed p;
        p.name = frame.attribute("name").as_string();
        if (p.name.empty()) {
            platformLogError("SpriteFrameCache: %s has a frame without a name", sheetName.c_str());
            return false;
        }
        float x, y, w, h, sw, sh;
        if (!readNumber(frame, "x", x) || !readNumber(frame, "y", y) ||
            !readNumber(frame, "w", w) || !readNumber(frame, "h", h) ||
            !readNumber(frame, "sourceW", sw) || !readNumber(frame, "sourceH", sh)) {
            platformLogError("SpriteFrameCache: %s: frame %s has a missing or negative size",
                             sheetName.c_str(), p.name.c_str());
            return false;
        }
        // A missing attribute means not rotated; any nonzero integer means rotated.
        p.rotated = frame.attribute("rotated").as_int(0) != 0;
        // w and h describe the upright picture, so a rotated one swaps them in the atlas. A 30 by
        // 40 frame at x 30 in an atlas 64 wide ends at 60 upright, but at 70 when rotated, and is
        // rejected.
        const float areaW = p.rotated ? h : w;
        const float areaH = p.rotated ? w : h;
        if (x + areaW > atlasW || y + areaH > atlasH) {
            platformLogError("SpriteFrameCache: %s: frame %s lies outside the atlas",
                             sheetName.c_str(), p.name.c_str());
            return false;
        }
        p.rect = Rect2D(x, y, w, h);
        p.offset = Point2D(frame.attribute("offsetX").as_float(0.0f),
                           frame.attribute("offsetY").as_float(0.0f));
        p.source = Size2D(sw, sh);
        parsedFrames.push_back(std::move(p));
    }

    // The texture name is taken relative to the folder of the sheet.
    const std::string texturePath =
        textureFolder.empty() ? textureName : textureFolder + "/" + textureName;
    std::shared_ptr<Texture> texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) {
        platformLogError("SpriteFrameCache: %s: cannot load its atlas %s", sheetName.c_str(),
                         texturePath.c_str());
        return false;
    }
    // A size mismatch is logged but does not stop the load. The frames keep the sheet's pixel
    // rectangles, while buildQuad divides by the texture's real size.
    if (static_cast<float>(texture->getPixelsWide()) != atlasW ||
        static_cast<float>(texture->getPixelsHigh()) != atlasH) {
        platformLogError("SpriteFrameCache: %s: atlas is %dx%d, the sheet says %gx%g",
                         sheetName.c_str(), texture->getPixelsWide(), texture->getPixelsHigh(),
                         static_cast<double>(atlasW), static_cast<double>(atlasH));
    }
    std::vector<std::string>& names = framesOfSheet_[sheetName];
    for (Parsed& p : parsedFrames) {
        // A frame name already in the cache is replaced. Whoever holds the old frame keeps it
        // through the shared pointer.
        frames_[p.name] =
            std::make_shared<SpriteFrame>(texture, p.rect, p.rotated, p.offset, p.source, scale);
        // Forgets an earlier miss, so the name is logged again if it is looked up after its frame
        // has been removed.
        reportedMissing_.erase(p.name);
        names.push_back(p.name);
    }
    ++loadsOfSheet_[sheetName];
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
    auto it = framesOfSheet_.find(plistFile);
    if (it == framesOfSheet_.end()) {
        return;
    }
    // A sheet loaded twice survives the first removal, where the count drops to 1, and goes with
    // the second.
    if (--loadsOfSheet_[plistFile] > 0) {
        return;
    }
    loadsOfSheet_.erase(plistFile);
    for (const std::string& name : it->second) {
        // This drops the cache's reference only; a sprite still showing the frame keeps it alive.
        frames_.erase(name);
    }
    // Erased last, because the loop above reads the names out of this entry.
    framesOfSheet_.erase(it);
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    framesOfSheet_.clear();
    loadsOfSheet_.clear();
    reportedMissing_.clear();
}

// The frame is listed under no sheet and adds to no load count.
void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name) {
    frames_[name] = std::move(frame);
    reportedMissing_.erase(name);
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        return it->second;
    }
    // insert reports true only for a name not yet in the set, so a sprite asking for a missing
    // frame again and again logs it once.
    if (reportedMissing_.insert(name).second) {
        platformLogError("SpriteFrameCache: no loaded sprite sheet has the frame %s", name.c_str());
    }
    return nullptr;
}

}  // namespace pe
