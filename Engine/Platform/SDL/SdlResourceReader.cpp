#include "Engine/Platform/SDL/SdlResourceReader.h"

#include <filesystem>
#include <system_error>

#include "Engine/Base/FileUtils.h"

namespace pe {

namespace {

// An open resource: reads by seeking its SDL_RWops.
class RWopsStream : public ResourceStream {
  public:
    explicit RWopsStream(SDL_RWops* rw) : rw_(rw) {}
    ~RWopsStream() override { SDL_RWclose(rw_); }
    RWopsStream(const RWopsStream&) = delete;
    RWopsStream& operator=(const RWopsStream&) = delete;

    bool readAt(std::uint64_t offset, std::size_t count, unsigned char* to) override {
        if (SDL_RWseek(rw_, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) {
            return false;
        }
        return count == 0 || SDL_RWread(rw_, to, 1, count) == count;
    }

    std::optional<std::string> readAll() override {
        if (SDL_RWseek(rw_, 0, RW_SEEK_SET) < 0) {
            return std::nullopt;
        }
        std::string bytes;
        const Sint64 size = SDL_RWsize(rw_);
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            if (SDL_RWread(rw_, bytes.data(), 1, bytes.size()) != bytes.size()) {
                return std::nullopt;
            }
            return bytes;
        }
        // Size unknown: read to the end.
        char chunk[16384];
        std::size_t got = 0;
        while ((got = SDL_RWread(rw_, chunk, 1, sizeof chunk)) > 0) {
            bytes.append(chunk, got);
        }
        return bytes;
    }

  private:
    SDL_RWops* rw_;
};

}  // namespace

SdlResourceReader& SdlResourceReader::instance() {
    static SdlResourceReader reader;
    return reader;
}

SDL_RWops* SdlResourceReader::openFile(const std::string& path) const {
    return hasFile(path) ? SDL_RWFromFile(path.c_str(), "rb") : nullptr;
}

bool SdlResourceReader::hasFile(const std::string& path) const {
#if defined(__ANDROID__)
    // An asset can only be known by opening it (an asset folder does not open).
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        return false;
    }
    SDL_RWclose(rw);
    return true;
#else
    // fopen opens a folder on Linux, and it would read as empty: only regular files count,
    // as for the plain-file reader.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
#endif
}

bool SdlResourceReader::isFile(const std::string& path) const {
    return hasFile(path);
}

std::unique_ptr<ResourceStream> SdlResourceReader::open(const std::string& path) const {
    SDL_RWops* rw = openFile(path);
    if (rw == nullptr) {
        return nullptr;
    }
    return std::make_unique<RWopsStream>(rw);
}

SDL_RWops* SdlResourceReader::openRWops(const std::string& path) {
    const auto* reader =
        dynamic_cast<const SdlResourceReader*>(&FileUtils::getInstance().getResourceReader());
    return reader != nullptr ? reader->openFile(path) : SDL_RWFromFile(path.c_str(), "rb");
}

}  // namespace pe
