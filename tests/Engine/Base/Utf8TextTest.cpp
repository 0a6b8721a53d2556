/*
 * Runs a table of byte strings through Utf8Text::isValid and compares each verdict with the one
 * stored beside it. The rows sit at the edges of the encoding: the shortest and longest forms,
 * surrogates, overlong sequences, impossible lead bytes and sequences cut short.
 */
#include "Engine/Base/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
    const char* name;
    std::string text;
    bool valid;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// contents.
void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

// For example, c0 af would decode to U+002F, which fits in one byte; ed a0 80 is U+D800, the first
// surrogate; f4 90 80 80 is U+110000, one past the last code point. The "nul" row passes its
// length, as the string would otherwise end at the zero byte.
const Utf8Case kCases[] = {
    {"empty", "", true},
    {"ascii", "Plovantis_BestRecord_1", true},
    {"nul", std::string("a\0b", 3), true},
    {"twoBytes", "\xc2\x80 \xdf\xbf", true},
    {"threeBytes", "\xe0\xa0\x80 \xe6\x97\xa5 \xef\xbf\xbf", true},
    {"lastBeforeSurrogates", "\xed\x9f\xbf", true},
    {"fourBytes", "\xf0\x90\x80\x80 \xf4\x8f\xbf\xbf", true},
    {"strayContinuation", "a\x80", false},
    {"overlongTwo", "\xc0\xaf", false},
    {"overlongTwoC1", "\xc1\xbf", false},
    {"overlongThree", "\xe0\x9f\xbf", false},
    {"overlongFour", "\xf0\x8f\xbf\xbf", false},
    {"surrogateLow", "\xed\xa0\x80", false},
    {"surrogateHigh", "\xed\xbf\xbf", false},
    {"beyondUnicode", "\xf4\x90\x80\x80", false},
    {"leadF5", "\xf5\x80\x80\x80", false},
    {"leadFF", "\xff", false},
    {"cutTwo", "\xc3", false},
    {"cutThree", "ok \xe6\x97", false},
    {"cutFour", "\xf0\x9f\x98", false},
    {"badThirdByte", "\xe6\x97\x41", false},
    {"badFourthByte", "\xf0\x9f\x98\xc0", false},
};

class Utf8TextTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8TextTest, TellsWellFormedText) {
    EXPECT_EQ(Utf8Text::isValid(GetParam().text), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8TextTest, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
