#pragma once

#include <string>
#include <string_view>

// Percent-encoding of text for a URL query value: the UTF-8 bytes of `text`, every byte other
// than the unreserved A-Z a-z 0-9 - . _ ~ written as %XX (upper-case hex). Space is "%20".
class UrlEncoding {
  public:
    UrlEncoding() = delete;
    static std::string percentEncode(std::string_view text);
};
