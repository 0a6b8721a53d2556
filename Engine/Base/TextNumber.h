#pragma once

#include <charconv>
#include <string_view>

// Lenient number reading used by the variant conversions and the stage reader's member names.
namespace TextNumber {

// Optional leading whitespace and sign, then decimal digits up to the first non-digit.
// 0 when there are no digits; saturates at the int range.
int parseLeadingInt(std::string_view text);

// Optional leading whitespace, then the longest decimal real number at the start
// (sign, digits, fraction, exponent). 0 when there is none.
float parseLeadingFloat(std::string_view text);
double parseLeadingDouble(std::string_view text);

// Truncates toward zero, saturating at the int range; NaN gives 0.
int truncateToInt(double value);

// Strict reading of a whole command-line value: after optional leading whitespace, all of
// `text` is one decimal integer (or real number, strtod's forms) within [low, high]. False,
// leaving `out` unspecified, for anything else: an empty text, trailing characters, out of
// range, overflow, and (reals) NaN.
bool parseWholeInt(const char* text, int low, int high, int& out);
bool parseWholeDouble(const char* text, double low, double high, double& out);

// std::from_chars for reals, which some C++ libraries (libc++ 14, the WebAssembly build's) do
// not have, with its exact contract: no leading whitespace or '+'; the longest match of an
// optional '-' then digits with an optional point (and, for general, an optional exponent), or
// inf, infinity, nan, nan(chars) in any case; the correctly rounded value of the type; on no
// match invalid_argument with ptr == first; on overflow, or on underflow to zero of a nonzero
// number, result_out_of_range with ptr past the match and `value` untouched. Formats: general
// and fixed only.
std::from_chars_result readReal(const char* first, const char* last, double& value,
                                std::chars_format format = std::chars_format::general);
std::from_chars_result readReal(const char* first, const char* last, float& value,
                                std::chars_format format = std::chars_format::general);

}  // namespace TextNumber
