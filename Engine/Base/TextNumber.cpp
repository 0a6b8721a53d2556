#include "Engine/Base/TextNumber.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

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
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Leading digits too large or too small: from_chars leaves value untouched.
        return T(0);
    }
    if (result.ec != std::errc()) {
        return T(0);
    }
    return negative ? -value : value;
}

}  // namespace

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

}  // namespace TextNumber
