/*
 * Keeps sprite frames findable by name and counts how often each sheet is loaded. A load resolves
 * the sheet's path, reads and parses its text, gets the atlas from TextureCache and only then
 * stores frames, so a load that fails leaves the maps as they were. Preloading splits this in two:
 * the atlas goes to TextureCache for decoding and the sheet waits in preloaded_ until a poll or a
 * lookup that misses runs the ordinary load. Sheets are keyed by their name exactly as given, so
 * loading and removing must use the same spelling.
 */
#include "Engine/Scene/SpriteFrameCache.h"

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/SpriteSheetList.h"
#include "Engine/Scene/TextureCache.h"

namespace pe {
namespace {

// "ui/main.plist" gives "ui"; a path without a slash gives an empty folder, which the callers take
// as no prefix.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    if (framesOfSheet_.count(plistFile) != 0) {
        ++loadsOfSheet_[plistFile];
        return true;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
    std::optional<std::string> text;
    if (!path.empty()) {
        text = FileUtils::getInstance().readResource(path);
    }
    if (!text) {
        platformLogError("SpriteFrameCache: cannot read sprite sheet %s", plistFile.c_str());
        return false;
    }
    return addSpriteFramesWithText(*text, plistFile, folderOf(path));
}

bool SpriteFrameCache::addSpriteFramesWithText(const std::string& text,
                                               const std::string& sheetName,
                                               const std::string& textureFolder) {
    SpriteSheetList list;
    std::string problem;
    if (!SpriteSheetList::parse(text, sheetName, Director::getInstance().getContentScaleFactor(),
                                list, problem)) {
        platformLogError("SpriteFrameCache: %s", problem.c_str());
        return false;
    }
    const std::string texturePath =
        textureFolder.empty() ? list.textureName : textureFolder + "/" + list.textureName;
    std::shared_ptr<Texture> texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) {
        platformLogError("SpriteFrameCache: %s: cannot load its atlas %s", sheetName.c_str(),
                         texturePath.c_str());
        return false;
    }
    // The frames were checked against the size the sheet declares: an atlas of another size
    // is not this sheet's, and some frame could lie outside it.
    if (!list.matchesAtlas(sheetName, texture->getPixelsWide(), texture->getPixelsHigh(),
                           problem)) {
        platformLogError("SpriteFrameCache: %s", problem.c_str());
        return false;
    }
    // The entry is made even for a sheet without frames, so that such a sheet counts as loaded
    // too.
    std::vector<std::string>& names = framesOfSheet_[sheetName];
    for (SpriteSheetList::Frame& f : list.frames) {
        frames_[f.name] = std::make_shared<SpriteFrame>(texture, f.rect, f.rotated, f.offset,
                                                        f.source, list.scale);
        // Forgets an earlier miss, so the name is logged again if it is asked for after its sheet
        // has gone.
        reportedMissing_.erase(f.name);
        names.push_back(f.name);
    }
    ++loadsOfSheet_[sheetName];
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
    auto it = framesOfSheet_.find(plistFile);
    if (it == framesOfSheet_.end()) {
        return;
    }
    // After two loads the first removal leaves a count of 1 and the frames stay; the second
    // reaches 0 and erases them.
    if (--loadsOfSheet_[plistFile] > 0) {
        return;
    }
    loadsOfSheet_.erase(plistFile);
    // Only the cache's share goes: a sprite holding a frame keeps it and its texture. The atlas
    // entry in TextureCache is not touched.
    for (const std::string& name : it->second) {
        frames_.erase(name);
    }
    framesOfSheet_.erase(it);
}

// Reads and parses the whole sheet to learn its texture name, and the later load does so again.
// The folder is joined as in addSpriteFramesWithText: both must give TextureCache the same path,
// or the load would not find the prefetched image.
std::string SpriteFrameCache::atlasOf(const std::string& plistFile) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(plistFile);
    std::optional<std::string> text;
    if (!path.empty()) {
        text = FileUtils::getInstance().readResource(path);
    }
    if (!text) {
        platformLogError("SpriteFrameCache: cannot read sprite sheet %s", plistFile.c_str());
        return {};
    }
    SpriteSheetList list;
    std::string problem;
    if (!SpriteSheetList::parse(*text, plistFile, Director::getInstance().getContentScaleFactor(),
                                list, problem)) {
        platformLogError("SpriteFrameCache: %s", problem.c_str());
        return {};
    }
    const std::string folder = folderOf(path);
    return folder.empty() ? list.textureName : folder + "/" + list.textureName;
}

bool SpriteFrameCache::prefetchAtlas(const std::string& plistFile) {
    if (framesOfSheet_.count(plistFile) != 0) {
        return true;
    }
    const std::string atlas = atlasOf(plistFile);
    return !atlas.empty() && TextureCache::getInstance().prefetchImage(atlas);
}

bool SpriteFrameCache::preloadSheet(const std::string& plistFile) {
    if (framesOfSheet_.count(plistFile) != 0) {
        return true;
    }
    // A sheet already waiting is not queued again, so repeated preloads add up to one load.
    for (const auto& [sheet, atlas] : preloaded_) {
        if (sheet == plistFile) {
            return true;
        }
    }
    const std::string atlas = atlasOf(plistFile);
    if (atlas.empty() || !TextureCache::getInstance().prefetchImage(atlas)) {
        return false;
    }
    preloaded_.emplace_back(plistFile, atlas);
    return true;
}

bool SpriteFrameCache::loadPreloadedSheet() {
    // Takes the first sheet that is ready, so a small atlas may overtake a larger one asked for
    // earlier.
    for (auto it = preloaded_.begin(); it != preloaded_.end(); ++it) {
        // Not prefetched any more: a screen loaded the sheet itself, and this adds the
        // preload's share of it.
        const TextureCache& textures = TextureCache::getInstance();
        if (!textures.isPrefetched(it->second) || textures.isPrefetchDecoded(it->second)) {
            // Copied because erase destroys the entry. Erasing before the load means a sheet that
            // fails is logged once and not tried again at each poll.
            const std::string sheet = it->first;
            preloaded_.erase(it);
            addSpriteFramesWithFile(sheet);
            return true;
        }
    }
    return false;
}

void SpriteFrameCache::loadAllPreloadedSheets() {
    std::vector<std::pair<std::string, std::string>> sheets;
    // The list is emptied before the loads, so a sheet that fails is not retried by the next
    // lookup that misses.
    sheets.swap(preloaded_);
    for (const auto& [sheet, atlas] : sheets) {
        addSpriteFramesWithFile(sheet);
    }
}

// Unlike getSpriteFrameByName, this does not log the name as missing, so it can ask about optional
// frames.
bool SpriteFrameCache::hasSpriteFrame(const std::string& name) {
    if (frames_.count(name) == 0 && !preloaded_.empty()) {
        loadAllPreloadedSheets();
    }
    return frames_.count(name) != 0;
}

void SpriteFrameCache::removeAll() {
    for (const auto& [sheet, atlas] : preloaded_) {
        TextureCache::getInstance().cancelPrefetch(atlas);
    }
    preloaded_.clear();
    frames_.clear();
    framesOfSheet_.clear();
    loadsOfSheet_.clear();
    reportedMissing_.clear();
}

// A frame added here belongs to no sheet: it stays until removeAll, unless a sheet with a frame of
// the same name replaces or removes it.
void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name) {
    frames_[name] = std::move(frame);
    reportedMissing_.erase(name);
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end() && !preloaded_.empty()) {
        loadAllPreloadedSheets();
        it = frames_.find(name);
    }
    if (it != frames_.end()) {
        return it->second;
    }
    // insert tells whether the name is new to the set, so a caller asking in every frame logs one
    // line.
    if (reportedMissing_.insert(name).second) {
        platformLogError("SpriteFrameCache: no loaded sprite sheet has the frame %s", name.c_str());
    }
    return nullptr;
}

}  // namespace pe
