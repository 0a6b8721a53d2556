#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Base/ResourceReader.h"

// Packaged-resource file access: relative names are looked up in the search paths, in order.
// A name that is absolute, or that exists relative to the working directory when no search
// path holds it, is used as it is. Every look-up and read of a resource goes through the
// resource reader (plain files by default; the SDL platform installs its SDL_RWops reader,
// which also reads a phone's APK assets). Process-wide; single-threaded use.
class FileUtils {
  public:
    static FileUtils& getInstance();

    // Search paths are folders; the resource root is tried first, then each path under it.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Full path of the first existing regular file for the name, or empty.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file as bytes/text; nullopt when it cannot be found or read.
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // The reader of resources; nullptr puts the plain-file reader back. Not owned: it must
    // outlive its use.
    void setResourceReader(const ResourceReader* reader);
    const ResourceReader& getResourceReader() const { return *reader_; }
    // A resolved resource path (fullPathForFilename) read whole, or opened, by the reader.
    std::optional<std::string> readResource(const std::string& path) const;
    std::unique_ptr<ResourceStream> openResource(const std::string& path) const;

    // The per-user writable folder (settings, screenshots); ends without a separator.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }

    // Reads a whole plain file by path (no search, no resource reader: writable files such
    // as the settings); nullopt on failure.
    static std::optional<std::string> readWholeFile(const std::string& path);

  private:
    FileUtils();

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    const ResourceReader* reader_;
};
