#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Scene/SpriteFrame.h"

namespace pe {

// Frames by name, loaded from sprite sheets (a PNG atlas with an XML property list; the
// format is in docs/sprite-sheet-format.md). A sheet that cannot be read or is malformed is
// logged with its file name and adds nothing; a frame asked for that no loaded sheet has is
// logged once by name and answers nullptr.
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

    void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name);
    std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    std::size_t getFrameCount() const { return frames_.size(); }

  private:
    SpriteFrameCache() = default;

    std::map<std::string, std::shared_ptr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> framesOfSheet_;
    std::map<std::string, int> loadsOfSheet_;  // >= 1 for every sheet in framesOfSheet_
    std::set<std::string> reportedMissing_;
};

}  // namespace pe
