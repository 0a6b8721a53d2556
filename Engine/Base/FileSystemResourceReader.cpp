/*
 * Reads plain files from disk through a binary ifstream. A stream is handed out only after the
 * path passes the regular-file check and the ifstream has opened.
 */
#include "Engine/Base/FileSystemResourceReader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

class FileStream : public ResourceStream {
  public:
    explicit FileStream(const std::string& path) : in_(path, std::ios::binary) {}
    bool isOpen() const { return static_cast<bool>(in_); }

    bool readAt(std::uint64_t offset, std::size_t count, unsigned char* to) override {
        // An earlier read past the end leaves failbit set, and seekg would then fail, so the state
        // is cleared before moving.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        return static_cast<bool>(
            in_.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(count)));
    }

    std::optional<std::string> readAll() override {
        in_.clear();
        in_.seekg(0);
        std::ostringstream content;
        // An empty file sets failbit on content, not on in_, so it comes back as an empty string
        // rather than nullopt.
        content << in_.rdbuf();
        if (in_.bad()) {
            return std::nullopt;
        }
        return std::move(content).str();
    }

  private:
    std::ifstream in_;
};

}  // namespace

const FileSystemResourceReader& FileSystemResourceReader::instance() {
    static const FileSystemResourceReader reader;
    return reader;
}

bool FileSystemResourceReader::isFile(const std::string& path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::unique_ptr<ResourceStream> FileSystemResourceReader::open(const std::string& path) const {
    if (!isFile(path)) {
        return nullptr;
    }
    auto stream = std::make_unique<FileStream>(path);
    if (!stream->isOpen()) {
        return nullptr;
    }
    return stream;
}
