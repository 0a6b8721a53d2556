/*
 * These table-driven tests pin down how TextNumber turns text into numbers and doubles into ints.
 * The leading readers take the longest number at the front of the text and give 0 when there is
 * none. The whole-value readers report success separately and refuse trailing text or a value
 * outside the given bounds. The loops stream each input into the failure message, so a broken row
 * identifies itself. The tests share no state and can run in any order.
 */
#include "Engine/Base/TextNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

struct IntCase {
    std::string_view text;
    int expected;
};

TEST(TextNumberTest, LeadingIntegerReadsSignDigitsAndStopsAtTheFirstNonDigit) {
    // Only one sign is accepted, so "+-1" gives 0. The neighbours of both int limits are listed
    // because clamping has to begin exactly one past them: 2147483647 is read as it is, and
    // 2147483648 stays at INT_MAX. The zero-padded 42 shows that a long run of digits alone must
    // not trigger clamping.
    const IntCase cases[] = {
        {"", 0},
        {"   ", 0},
        {"123", 123},
        {"  +17z", 17},
        {"-0", 0},
        {"\v\f\r-45.9", -45},
        {"12 34", 12},
        {"0000000000000000000000042", 42},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"123456789012345678901234567890", INT_MAX},
        {"-123456789012345678901234567890", INT_MIN},
        {"+-1", 0},
        {"x1", 0},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(TextNumber::parseLeadingInt(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(TextNumberTest, LeadingIntegerHonoursTheViewLength) {
    // The two-character view is followed in memory by "345", not by a terminator. A reader that
    // ignored the view's length would return 12345.
    const std::string_view digits = "12345";
    EXPECT_EQ(TextNumber::parseLeadingInt(digits.substr(0, 2)), 12);
}

struct RealCase {
    std::string_view text;
    double expected;
};

TEST(TextNumberTest, LeadingRealReadsTheLongestDecimalNumber) {
    // An exponent counts only when digits follow it, so "7e+" falls back to 7. "0x10" stops at the
    // x after reading 0, and the words for infinity and NaN are not numbers here.
    const RealCase cases[] = {
        {"", 0.0},      {"3.25", 3.25},    {"  -0.5kg", -0.5}, {"+.75", 0.75},    {"1e2", 100.0},
        {"1E-2", 0.01}, {"2.5e+1x", 25.0}, {"7e", 7.0},        {"7e+", 7.0},      {"1.2.3", 1.2},
        {"-", 0.0},     {".", 0.0},        {"0x10", 0.0},      {"infinity", 0.0}, {"NaN", 0.0},
        {"- 1", 0.0},   {"--1", 0.0},      {"1,5", 1.0},
    };
    for (const RealCase& c : cases) {
        EXPECT_EQ(TextNumber::parseLeadingDouble(c.text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(TextNumber::parseLeadingFloat(c.text), static_cast<float>(c.expected))
            << '"' << c.text << '"';
    }
}

// Numbers beyond a type's range round to an infinity, numbers too small for it to zero, as they
// would through the C library; neither becomes 0 because it does not fit.
TEST(TextNumberTest, OutOfRangeRoundsToInfinityOrZero) {
    const float kFloatInf = std::numeric_limits<float>::infinity();
    const double kDoubleInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        float asFloat;
        double asDouble;
    };
    // This is 1e400 written out without an exponent, so overflow has to be noticed from the digits
    // alone. The string must outlive the table, which keeps only its c_str() pointer.
    const std::string hundredsOfDigits = "1" + std::string(400, '0') + "xyz";
    // The range is judged on the combined value, not on the exponent: "1000e-310" is 1e-307, which
    // a double still holds, although 1e-310 lies below its normal range.
    const Case cases[] = {
        {"1e39", kFloatInf, 1e39},
        {"-1e39", -kFloatInf, -1e39},
        {"1e400", kFloatInf, kDoubleInf},
        {"-2.5e400 m", -kFloatInf, -kDoubleInf},
        {"0.001e400", kFloatInf, kDoubleInf},
        {hundredsOfDigits.c_str(), kFloatInf, kDoubleInf},
        {"1e-50", 0.0f, 1e-50},
        {"1e-400", 0.0f, 0.0},
        {"1000e-310", 0.0f, 1e-307},
        {"-1e-400", -0.0f, -0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextNumber::parseLeadingFloat(c.text), c.asFloat) << c.text;
        EXPECT_EQ(TextNumber::parseLeadingDouble(c.text), c.asDouble) << c.text;
    }
    // -0.0 compares equal to 0.0, so the table cannot tell whether the sign survived underflow;
    // signbit can.
    EXPECT_TRUE(std::signbit(TextNumber::parseLeadingDouble("-1e-400")));
}

TEST(TextNumberTest, FloatIsReadDirectlyNotThroughAnIntegerPart) {
    EXPECT_EQ(TextNumber::parseLeadingFloat("0.1"), 0.1f);
    EXPECT_EQ(TextNumber::parseLeadingDouble("0.1"), 0.1);
    // 16777217 is 2^24 + 1, which a float cannot hold. It lies halfway between two floats and
    // rounds to the even one, 16777216.
    EXPECT_EQ(TextNumber::parseLeadingFloat("16777217"), 16777216.0f);
}

struct TruncateCase {
    double value;
    int expected;
};

TEST(TextNumberTest, TruncationTowardZeroSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
    // Converting an out-of-range double or a NaN to int is undefined in C++, so the limits must be
    // tested before any cast. 2147483647.9 still truncates to INT_MAX, while NaN gives 0.
    const TruncateCase cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {-0.99, 0},
        {0.0, 0},
        {2147483646.9, 2147483646},
        {2147483647.0, INT_MAX},
        {2147483647.9, INT_MAX},
        {1e20, INT_MAX},
        {inf, INT_MAX},
        {-2147483647.9, -2147483647},
        {-2147483648.0, INT_MIN},
        {-2147483648.9, INT_MIN},
        {-1e20, INT_MIN},
        {-inf, INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const TruncateCase& c : cases) {
        EXPECT_EQ(TextNumber::truncateToInt(c.value), c.expected) << c.value;
    }
}

TEST(TextNumberTest, WholeValuesAreReadStrictlyWithinTheirRange) {
    struct WholeIntCase {
        const char* text;
        bool ok;
        int value;
    };
    // Both bounds are inclusive: with -10 to 10, "10" passes and "11" fails. Leading space is
    // allowed but trailing space is not.
    const WholeIntCase ints[] = {
        {"7", true, 7},
        {"-3", true, -3},
        {" 5", true, 5},
        {"10", true, 10},
        {"11", false, 0},
        {"-11", false, 0},
        {"", false, 0},
        {"5x", false, 0},
        {"5 ", false, 0},
        {"0x10", false, 0},
        {"1e1", false, 0},
        {"+4", true, 4},
        {"99999999999999999999", false, 0},
    };
    for (const WholeIntCase& c : ints) {
        // -999 lies outside the accepted range, so a call that reports success without writing its
        // result is caught. After a failure the output is not checked, and callers should not read
        // a promise into it.
        int out = -999;
        EXPECT_EQ(TextNumber::parseWholeInt(c.text, -10, 10, out), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(out, c.value) << c.text;
        }
    }
    struct WholeRealCase {
        const char* text;
        bool ok;
        double value;
    };
    // These bounds admit every finite double, so "1e999" and "inf" are refused for not being
    // finite rather than for a narrow range.
    const double big = std::numeric_limits<double>::max();
    const WholeRealCase reals[] = {
        {"0.25", true, 0.25}, {"1e3", true, 1000.0}, {"-2", true, -2.0},  {"", false, 0},
        {"nan", false, 0},    {"inf", false, 0},     {"1e999", false, 0}, {"0.5s", false, 0},
    };
    for (const WholeRealCase& c : reals) {
        double out = -999.0;
        EXPECT_EQ(TextNumber::parseWholeDouble(c.text, -big, big, out), c.ok)
            << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_DOUBLE_EQ(out, c.value) << c.text;
        }
    }
    double out = 0.0;
    EXPECT_FALSE(TextNumber::parseWholeDouble("2.5", 0.0, 2.0, out));
}

}  // namespace
