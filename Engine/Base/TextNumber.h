#pragma once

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

}  // namespace TextNumber
