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
    const std::string_view digits = "12345";
    EXPECT_EQ(TextNumber::parseLeadingInt(digits.substr(0, 2)), 12);
}

struct RealCase {
    std::string_view text;
    double expected;
};

TEST(TextNumberTest, LeadingRealReadsTheLongestDecimalNumber) {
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
    const std::string hundredsOfDigits = "1" + std::string(400, '0') + "xyz";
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
    EXPECT_TRUE(std::signbit(TextNumber::parseLeadingDouble("-1e-400")));
}

TEST(TextNumberTest, FloatIsReadDirectlyNotThroughAnIntegerPart) {
    EXPECT_EQ(TextNumber::parseLeadingFloat("0.1"), 0.1f);
    EXPECT_EQ(TextNumber::parseLeadingDouble("0.1"), 0.1);
    EXPECT_EQ(TextNumber::parseLeadingFloat("16777217"), 16777216.0f);
}

struct TruncateCase {
    double value;
    int expected;
};

TEST(TextNumberTest, TruncationTowardZeroSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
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

}  // namespace
