#include "Engine/Base/TextNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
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
