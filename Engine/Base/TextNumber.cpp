#include "Engine/Base/TextNumber.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace TextNumber {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view skipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    return text.substr(i);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// For a plain decimal text (digits, point, exponent) whose value a type cannot hold: whether it
// is too large rather than too small. Its value lies near 10^(magnitude - 1): the position of
// its first significant digit plus the exponent.
bool isTooLarge(std::string_view text) {
    // Leading zeros do not count. "1e400" gives magnitude 1 and exponent 400, and 401 is positive,
    // so it is too large; "0.001e-400" gives -2 and -400, so it is too small.
    long long magnitude = 0;
    bool significant = false;
    std::size_t i = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        significant = significant || text[i] != '0';
        magnitude += significant ? 1 : 0;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            if (!significant) {
                significant = text[i] != '0';
                magnitude -= significant ? 0 : 1;
            }
        }
    }
    long long exponent = 0;
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = text[i] == '-';
        i += (text[i] == '-' || text[i] == '+') ? 1 : 0;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            // The cap keeps a long run of exponent digits from overflowing long long.
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000000LL);
        }
        exponent = negative ? -exponent : exponent;
    }
    return magnitude + exponent > 0;
}

template <typename T>
T parseLeadingReal(std::string_view text) {
    text = skipSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only plain decimal forms: no hexadecimal, infinities or NaN from stage data.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) {
        return T(0);
    }
    T value = T(0);
    const auto result = readReal(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves value untouched: the number rounds to infinity when too large and
        // to zero when too small, as it would through the C library.
        if (!isTooLarge(std::string_view(text.data(), result.ptr - text.data()))) {
            return negative ? -T(0) : T(0);
        }
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    }
    if (result.ec != std::errc()) {
        return T(0);
    }
    return negative ? -value : value;
}

// Whether [at, last) starts with `word` (lower case), in any case.
bool startsWithWord(const char* at, const char* last, std::string_view word) {
    if (static_cast<std::size_t>(last - at) < word.size()) {
        return false;
    }
    for (char w : word) {
        if (std::tolower(static_cast<unsigned char>(*at++)) != w) {
            return false;
        }
    }
    return true;
}

double convertMatch(const char* text, double*) {
    return std::strtod(text, nullptr);
}

float convertMatch(const char* text, float*) {
    return std::strtof(text, nullptr);
}

template <typename T>
std::from_chars_result readRealOf(const char* first, const char* last, T& value,
                                  std::chars_format format) {
    const char* p = first;
    if (p != last && *p == '-') {
        ++p;
    }
    const char* end = nullptr;
    bool special = false;
    bool nonzero = false;  // a nonzero digit: a zero result is then an underflow
    if (startsWithWord(p, last, "inf")) {
        special = true;
        end = p + 3;
        if (startsWithWord(end, last, "inity")) {
            end += 5;
        }
    } else if (startsWithWord(p, last, "nan")) {
        special = true;
        end = p + 3;
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) {
                ++q;
            }
            if (q != last && *q == ')') {
                end = q + 1;
            }
        }
    } else {
        bool digits = false;
        for (; p != last && isDigit(*p); ++p) {
            digits = true;
            nonzero = nonzero || *p != '0';
        }
        if (p != last && *p == '.') {
            for (++p; p != last && isDigit(*p); ++p) {
                digits = true;
                nonzero = nonzero || *p != '0';
            }
        }
        if (!digits) {
            return {first, std::errc::invalid_argument};
        }
        if (format == std::chars_format::general && p != last && (*p == 'e' || *p == 'E')) {
            const char* q = p + 1;
            if (q != last && (*q == '+' || *q == '-')) {
                ++q;
            }
            if (q != last && isDigit(*q)) {
                while (q != last && isDigit(*q)) {
                    ++q;
                }
                p = q;  // an exponent without digits is not part of the number
            }
        }
        end = p;
    }
    // The C library's conversion of exactly the match, correctly rounded to T; its decimal
    // point is the locale's.
    std::string match(first, end);
    const char point = *std::localeconv()->decimal_point;
    if (point != '.') {
        for (char& c : match) {
            c = c == '.' ? point : c;
        }
    }
    T converted = convertMatch(match.c_str(), static_cast<T*>(nullptr));
    if (std::isnan(converted)) {
        // The payload of nan(chars), and even the sign of -nan, are the C library's own
        // choice: every NaN read is the plain one with the text's sign.
        converted =
            std::copysign(std::numeric_limits<T>::quiet_NaN(), *first == '-' ? T(-1) : T(1));
    }
    if (!special && (std::isinf(converted) || (converted == T(0) && nonzero))) {
        return {end, std::errc::result_out_of_range};
    }
    value = converted;
    return {end, std::errc()};
}

}  // namespace

std::from_chars_result readReal(const char* first, const char* last, double& value,
                                std::chars_format format) {
    return readRealOf(first, last, value, format);
}

std::from_chars_result readReal(const char* first, const char* last, float& value,
                                std::chars_format format) {
    return readRealOf(first, last, value, format);
}

int parseLeadingInt(std::string_view text) {
    text = skipSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        // The clamp is one above INT_MAX so that -2147483648 is still reachable after negation.
        // "3000000000" is cut to 2147483648 and returns INT_MAX; with a minus it returns INT_MIN.
        // The clamp also keeps the next multiplication by ten well inside 64 bits.
        if (value > std::int64_t(INT_MAX) + 1) {
            value = std::int64_t(INT_MAX) + 1;  // saturate; keep consuming digits
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

float parseLeadingFloat(std::string_view text) {
    return parseLeadingReal<float>(text);
}

double parseLeadingDouble(std::string_view text) {
    return parseLeadingReal<double>(text);
}

int truncateToInt(double value) {
    // NaN would fail both range tests and reach the cast, which is undefined for NaN and for
    // values outside int. In range, 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return INT_MAX;
    }
    if (value <= -2147483648.0) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

bool parseWholeInt(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    // strtol sets errno only on failure, so an old value must be cleared first.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // An end equal to text means no digits were found, and the test on *end rejects "12x" as well
    // as "12 ". The range is checked on the long, before narrowing.
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool parseWholeDouble(const char* text, double low, double high, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text, &end);
    // NaN fails both comparisons. strtod also accepts infinity, which passes only if a bound is
    // itself infinite. out has been written even when the result is false.
    return errno == 0 && end != text && *end == '\0' && out >= low && out <= high;
}

}  // namespace TextNumber
