// UTF-8 conversion for the character lists of bitmap fonts.
#pragma once

#include <string>

namespace plovantis::assets {

// Decodes UTF-8; throws std::runtime_error on a malformed or truncated sequence.
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(char32_t c);

}  // namespace plovantis::assets
