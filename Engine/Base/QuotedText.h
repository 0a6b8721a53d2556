#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from outside the program (a file, a member name, a command-line value) made safe to show
// in a one-line message: never longer than about maxChars characters, every byte that is not
// printable ASCII escaped, so a huge token or binary bytes cannot flood or garble a log line.
class QuotedText {
  public:
    QuotedText() = delete;

    static constexpr std::size_t kDefaultChars = 80;

    // The text in double quotes; '"' and '\' are escaped with a backslash, newline, tab and
    // carriage return as \n, \t and \r, every other byte outside 0x20..0x7e as \xNN. When the
    // escaped text would exceed maxChars characters it is cut there and followed by
    // "... (N bytes)" with the whole size.
    static std::string quote(std::string_view text, std::size_t maxChars = kDefaultChars);

    // The text itself when it is printable ASCII without quotes or backslashes and at most
    // maxChars long (a plain member name, a number); quote(text) otherwise.
    static std::string plainOrQuoted(std::string_view text, std::size_t maxChars = kDefaultChars);
};
