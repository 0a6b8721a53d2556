/*
 * Converts between UTF-8 bytes and code points by moving six bits per continuation byte. The
 * decoder takes a whole string and the encoder a single code point.
 */
#include "Utf8.h"

#include <stdexcept>

namespace plovantis::assets {

// The lead byte gives the number of continuation bytes and the top bits of the result. For C3 A9,
// c starts as 3 with extra = 1, and (3 << 6) | 0x29 gives 0xE9. An empty string gives an empty
// result.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xe0) == 0xc0) {
            c = b & 0x1f;
            extra = 1;
        } else if ((b & 0xf0) == 0xe0) {
            c = b & 0x0f;
            extra = 2;
        } else if ((b & 0xf8) == 0xf0) {
            c = b & 0x07;
            extra = 3;
        } else {
            throw std::runtime_error("malformed UTF-8 at byte " + std::to_string(i));
        }
        // The last byte needed is at i + extra: a three-byte sequence starting at 4 needs index 6,
        // so a text of 6 bytes is refused before it is read.
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) {
            throw std::runtime_error("truncated UTF-8 at byte " + std::to_string(i));
        }
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xc0) != 0x80) {
                // The position reported is that of the lead byte, not of the bad continuation
                // byte.
                throw std::runtime_error("malformed UTF-8 at byte " + std::to_string(i));
            }
            c = (c << 6) | (cont & 0x3f);
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Picks the shortest form by range: 0x20AC is below 0x10000 and becomes E2 82 AC.
std::string encodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xc0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xe0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    } else {
        out.push_back(static_cast<char>(0xf0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
    }
    return out;
}

}  // namespace plovantis::assets
