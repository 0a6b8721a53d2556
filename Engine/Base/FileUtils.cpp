/*
 * Resolves resource names to paths of existing files and reads files whole. Lookups go through
 * fullPathForFilename, which tries the resource root, then the search paths, then the working
 * directory; isFileExist and getStringFromFile both build on it. Set the root and search paths
 * before the first lookup, since they decide which of several files with the same name wins.
 */
#include "Engine/Base/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const fs::path& path) {
    // With the error_code overload, a missing or unreachable path gives false instead of an
    // exception.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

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
    if (name.empty()) {
        return {};
    }
    const fs::path asGiven(name);
    if (asGiven.is_absolute()) {
        return isRegularFile(asGiven) ? name : std::string();
    }
    const fs::path root = resourceRoot_.empty() ? fs::path() : fs::path(resourceRoot_);
    if (!resourceRoot_.empty() && isRegularFile(root / asGiven)) {
        return (root / asGiven).string();
    }
    for (const std::string& folder : searchPaths_) {
        // With root /game, the folder img becomes /game/img, while /opt/img stays as it is. With
        // no root set, img is taken relative to the working directory.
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
    return readWholeFile(path);
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = path;
    // /data// becomes /data; the size test keeps a lone / intact.
    while (writablePath_.size() > 1 && writablePath_.back() == '/') {
        writablePath_.pop_back();
    }
}

std::optional<std::string> FileUtils::readWholeFile(const std::string& path) {
    // A folder opens as a stream on Linux and reads as empty: only regular files (or links to
    // them) count as readable files.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Only the input stream is checked: inserting an empty file's buffer sets failbit on content,
    // yet an empty file must give an empty string, not nullopt.
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(content).str();
}
