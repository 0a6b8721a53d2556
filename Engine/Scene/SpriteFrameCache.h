#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Scene/SpriteFrame.h"

namespace pe {

// Frames by name, loaded from sprite sheets (a PNG atlas with an XML property list; the
// format is in docs/sprite-sheet-format.md). A sheet that cannot be read or is malformed is
// logged with its file name and adds nothing; a frame asked for that no loaded sheet has is
// logged once by name and answers nullptr.
//
// A sheet the first screen does not show can be preloaded: its atlas decodes on a worker
// (TextureCache::prefetchImage) while frames go on, and loadPreloadedSheet(), once a frame,
// adds its frames when the decode is done (one sheet a call, so one upload a frame). Asking
// for a frame no loaded sheet has first loads every preloaded sheet, waiting for its decode,
// so a screen made early finds its frames all the same.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    // Loads every frame of the sheet; false when it was rejected. Loads are counted: loading
    // a loaded sheet reads nothing and only adds one to its count.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    // Parses sheet text (the atlas is loaded from `textureFolder`); used by the loader.
    bool addSpriteFramesWithText(const std::string& text, const std::string& sheetName,
                                 const std::string& textureFolder);
    // Takes one from the sheet's load count; its frames go when the count reaches 0. So a
    // screen that loads a sheet when made and removes it when destroyed keeps the frames for
    // its successor of the same kind, which is made before it is destroyed. Extra removals
    // do nothing.
    void removeSpriteFramesFromFile(const std::string& plistFile);
    bool isSheetLoaded(const std::string& plistFile) const {
        return framesOfSheet_.count(plistFile) != 0;
    }
    void removeAll();

    // Starts preloading a sheet (see above) that is not loaded; when loaded it counts as one
    // load. False, after a log line, when the sheet or its atlas cannot be read.
    bool preloadSheet(const std::string& plistFile);
    // Adds the frames of the first preloaded sheet whose atlas is decoded; true when it did.
    bool loadPreloadedSheet();
    // Loads every preloaded sheet now, waiting for the decodes.
    void loadAllPreloadedSheets();
    bool hasPreloadedSheets() const { return !preloaded_.empty(); }
    // Starts decoding a sheet's atlas only: the next addSpriteFramesWithFile of the sheet
    // (by the screen that shows it) uploads it without decoding. False as for preloadSheet.
    bool prefetchAtlas(const std::string& plistFile);

    void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name);
    std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name);
    // Loads the preloaded sheets first when no loaded sheet has the frame.
    bool hasSpriteFrame(const std::string& name);
    std::size_t getFrameCount() const { return frames_.size(); }

  private:
    SpriteFrameCache() = default;
    // The atlas path of a sheet, from its text; empty, after a log line, when unreadable.
    static std::string atlasOf(const std::string& plistFile);

    std::map<std::string, std::shared_ptr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> framesOfSheet_;
    std::map<std::string, int> loadsOfSheet_;  // >= 1 for every sheet in framesOfSheet_
    std::set<std::string> reportedMissing_;
    // Sheets preloading: property list file -> atlas path, in the order asked.
    std::vector<std::pair<std::string, std::string>> preloaded_;
};

}  // namespace pe
