#pragma once

#include "Engine/Base/ResourceReader.h"

// Packaged resources as plain files (std::filesystem, ifstream): the default of FileUtils
// for the tools and the tests, which run without the SDL platform. Only regular files (or
// links to them) count: a folder opens as a stream on Linux and would read as empty.
class FileSystemResourceReader : public ResourceReader {
  public:
    static const FileSystemResourceReader& instance();

    bool isFile(const std::string& path) const override;
    std::unique_ptr<ResourceStream> open(const std::string& path) const override;
};
