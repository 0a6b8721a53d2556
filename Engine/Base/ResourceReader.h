#pragma once

#include <memory>
#include <string>

#include "Engine/Base/ResourceStream.h"

// Where packaged resources (sheets, fonts, sounds, stage files) are read from, by the path
// FileUtils resolved. The engine base reads plain files (FileSystemResourceReader); the SDL
// platform reads through SDL_RWops, which on Android opens the APK's assets
// (SdlResourceReader). Writable files (settings, screenshots) never come through here.
class ResourceReader {
  public:
    virtual ~ResourceReader() = default;

    // True if `path` names a file that can be opened (a folder is not a file).
    virtual bool isFile(const std::string& path) const = 0;
    // The open file, or nullptr when it cannot be opened.
    virtual std::unique_ptr<ResourceStream> open(const std::string& path) const = 0;
};
