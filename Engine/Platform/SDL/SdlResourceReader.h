#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "Engine/Base/ResourceReader.h"

namespace pe {

// Packaged resources read through SDL_RWops: on Android a relative path opens the APK's
// asset of that name (an absolute one a plain file), elsewhere it opens a plain file. The SDL
// platform installs one into FileUtils at start; the SDL loaders (images, TrueType fonts,
// music, effects) take their SDL_RWops from it too (openRWops), so every resource the game
// reads comes through one place. A subclass may serve the files from elsewhere (a test serves
// a packed archive).
class SdlResourceReader : public ResourceReader {
  public:
    // The platform's reader.
    static SdlResourceReader& instance();

    bool isFile(const std::string& path) const override;
    std::unique_ptr<ResourceStream> open(const std::string& path) const override;

    // A new SDL_RWops on the resource at `path` (the caller closes it; SDL loaders with
    // freesrc 1 do), or nullptr; from FileUtils' reader when it is an SdlResourceReader, else
    // a plain file.
    static SDL_RWops* openRWops(const std::string& path);

  protected:
    // The file at `path` as a new SDL_RWops, or nullptr. A folder is no file.
    virtual SDL_RWops* openFile(const std::string& path) const;
    // Whether openFile would open it (plain files: a look at the file system, no open).
    virtual bool hasFile(const std::string& path) const;
};

}  // namespace pe
