/*
 * Renders arbitrary bytes as bounded, printable ASCII for messages. plainOrQuoted returns simple
 * short text unchanged and passes the rest to quote, which escapes byte by byte until the limit is
 * reached.
 */
#include "Engine/Base/QuotedText.h"

namespace {

bool isPlain(unsigned char c) {
    return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\';
}

// The escaped form of one byte (one to four characters).
std::string escaped(unsigned char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\t':
            return "\\t";
        case '\r':
            return "\\r";
        default:
            break;
    }
    if (isPlain(c)) {
        return std::string(1, static_cast<char>(c));
    }
    static const char kHex[] = "0123456789abcdef";
    // The high and low four bits each pick a hex digit, so byte 0x1b becomes \x1b.
    return std::string{'\\', 'x', kHex[c >> 4], kHex[c & 0x0f]};
}

}  // namespace

std::string QuotedText::quote(std::string_view text, std::size_t maxChars) {
    std::string out = "\"";
    std::size_t shown = 0;  // characters of the escaped text written so far
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string piece = escaped(static_cast<unsigned char>(text[i]));
        // Checked before appending, so an escape is never cut in half. With maxChars 3, the
        // letters ab and a newline give "ab"... (3 bytes), as the two-character \n would make 4.
        if (shown + piece.size() > maxChars) {
            out += "\"... (" + std::to_string(text.size()) + " bytes)";
            return out;
        }
        out += piece;
        shown += piece.size();
    }
    out += '"';
    return out;
}

std::string QuotedText::plainOrQuoted(std::string_view text, std::size_t maxChars) {
    // Empty text is quoted too, so it shows up as "" in a message.
    if (!text.empty() && text.size() <= maxChars) {
        bool plain = true;
        for (const char c : text) {
            plain = plain && isPlain(static_cast<unsigned char>(c));
        }
        if (plain) {
            return std::string(text);
        }
    }
    return quote(text, maxChars);
}
