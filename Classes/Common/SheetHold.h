#pragma once

#include <string>

// Holds one sprite sheet for the lifetime of its owner: the constructor loads the sheet's
// frames, the destructor gives them back and drops the sheet's texture from the texture cache.
// A screen keeps it as its last data member, so the sheet goes after the screen's destructor
// body and its other members, and before its base classes destroy its children.
class SheetHold {
  public:
    // What the destructor does when the load in the constructor failed.
    enum class Release {
        kAlways,      // remove the frames and the texture all the same
        kWhenLoaded,  // touch neither
    };

    // plistFile and textureFile as the frame and texture caches name them.
    SheetHold(std::string plistFile, std::string textureFile, Release release = Release::kAlways);
    ~SheetHold();

    SheetHold(const SheetHold&) = delete;
    SheetHold& operator=(const SheetHold&) = delete;

    // True when the constructor's load succeeded.
    bool isLoaded() const { return loaded_; }

  private:
    std::string plistFile_;
    std::string textureFile_;
    Release release_;
    bool loaded_;
};
