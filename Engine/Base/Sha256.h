#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// SHA-256 (FIPS 180-4) of a byte string, fed in pieces of any size. Used to name the exact
// stage file a recorded run was played on; not for secrets (no constant-time promise).
class Sha256 {
  public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void update(const void* data, std::size_t size);
    void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
    // The digest of everything fed so far; the object is then spent (feed it no more).
    Digest finish();

    // The digest of `bytes` as 64 lowercase hexadecimal digits.
    static std::string hexOf(std::string_view bytes);
    static std::string toHex(const Digest& digest);

  private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> block_{};
    std::size_t blockUsed_ = 0;
    std::uint64_t totalBytes_ = 0;
};
