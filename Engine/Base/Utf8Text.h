#pragma once

#include <string_view>

// Checks text for well-formed UTF-8 (Unicode's table of well-formed byte sequences): no stray
// continuation bytes, no overlong forms, no surrogates (U+D800..U+DFFF), nothing beyond
// U+10FFFF, no sequence cut short at the end. NUL bytes are well formed (U+0000).
class Utf8Text {
  public:
    Utf8Text() = delete;

    static bool isValid(std::string_view text);
};
