/*
 * Resolves resource names to paths and reads them through a replaceable reader. A name first goes
 * through fullPathForFilename, which asks the current reader whether each candidate is a file, and
 * the path found is then opened by that same reader. Whole plain files read by path bypass both
 * the search and the installed reader.
 */
#include "Engine/Base/FileUtils.h"

#include <filesystem>

#include "Engine/Base/FileSystemResourceReader.h"

namespace fs = std::filesystem;

FileUtils::FileUtils() : reader_(&FileSystemResourceReader::instance()) {}

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& root) {
    resourceRoot_ = root;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    const auto isRegularFile = [this](const fs::path& path) {
        return reader_->isFile(path.string());
    };
    if (name.empty()) {
        return {};
    }
    const fs::path asGiven(name);
    if (asGiven.is_absolute()) {
        // An absolute name is never searched for: it is either a file or not found.
        return isRegularFile(asGiven) ? name : std::string();
    }
    const fs::path root = resourceRoot_.empty() ? fs::path() : fs::path(resourceRoot_);
    if (!resourceRoot_.empty() && isRegularFile(root / asGiven)) {
        return (root / asGiven).string();
    }
    // With root "/res", folder "img" and name "a.png", the order is /res/a.png, /res/img/a.png,
    // then a.png in the working directory. An absolute folder ignores the root, and an empty root
    // leaves a relative folder relative to the working directory.
    for (const std::string& folder : searchPaths_) {
        const fs::path base = fs::path(folder).is_absolute() ? fs::path(folder) : root / folder;
        const fs::path candidate = base / asGiven;
        if (isRegularFile(candidate)) {
            return candidate.string();
        }
    }
    if (isRegularFile(asGiven)) {
        return name;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return std::nullopt;
    }
    return readResource(path);
}

void FileUtils::setResourceReader(const ResourceReader* reader) {
    // Falling back to the plain-file reader keeps reader_ non-null, so the methods that use it
    // need no check.
    reader_ = reader != nullptr ? reader : &FileSystemResourceReader::instance();
}

std::optional<std::string> FileUtils::readResource(const std::string& path) const {
    std::unique_ptr<ResourceStream> stream = reader_->open(path);
    if (!stream) {
        return std::nullopt;
    }
    return stream->readAll();
}

std::unique_ptr<ResourceStream> FileUtils::openResource(const std::string& path) const {
    return reader_->open(path);
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = path;
    // "/data//" becomes "/data"; the size test keeps "/" itself from becoming empty.
    while (writablePath_.size() > 1 && writablePath_.back() == '/') {
        writablePath_.pop_back();
    }
}

std::optional<std::string> FileUtils::readWholeFile(const std::string& path) {
    std::unique_ptr<ResourceStream> stream = FileSystemResourceReader::instance().open(path);
    if (!stream) {
        return std::nullopt;
    }
    return stream->readAll();
}
