#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// One open packaged-resource file, read at any offset. Not thread-safe; closed when destroyed.
class ResourceStream {
  public:
    virtual ~ResourceStream() = default;

    // Reads exactly `count` bytes from byte `offset` into `to`; false if the file ends first
    // or cannot be read.
    virtual bool readAt(std::uint64_t offset, std::size_t count, unsigned char* to) = 0;
    // The whole file; nullopt when it cannot be read.
    virtual std::optional<std::string> readAll() = 0;
};
