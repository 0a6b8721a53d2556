/*
 * Checks percent encoding against a table of texts and their exact encoded forms. Each row becomes
 * one test, which encodes the text and compares the whole result.
 */
#include "Classes/Native/UrlEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EncodingCase {
    const char* name;
    // A std::string, since one text holds a NUL byte. The encoded form can be a plain C string
    // because NUL becomes %00.
    std::string text;
    const char* encoded;
};

// gtest finds this by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

class UrlEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(UrlEncodingTest, PercentEncodesEveryByteButTheUnreserved) {
    EXPECT_EQ(UrlEncoding::percentEncode(GetParam().text), GetParam().encoded);
}

// Encoding works on UTF-8 bytes, not characters: ス is E3 82 B9 and gives %E3%82%B9. A space
// becomes %20, so a real plus must become %2B.
INSTANTIATE_TEST_SUITE_P(
    Texts, UrlEncodingTest,
    ::testing::Values(EncodingCase{"Empty", "", ""},
                      EncodingCase{"Unreserved", "AZaz09-._~", "AZaz09-._~"},
                      EncodingCase{"QueryAndShellCharacters", "a b&c=d?e#f%g+h/i;j|k$l`m'n\"o",
                                   "a%20b%26c%3Dd%3Fe%23f%25g%2Bh%2Fi%3Bj%7Ck%24l%60m%27n%22o"},
                      EncodingCase{"Japanese", "ステージ1で50％突破！！",
                                   "%E3%82%B9%E3%83%86%E3%83%BC%E3%82%B81%E3%81%A750%EF%BC%85"
                                   "%E7%AA%81%E7%A0%B4%EF%BC%81%EF%BC%81"},
                      EncodingCase{"NewlineAndNul", std::string("a\nb\0c", 5), "a%0Ab%00c"},
                      EncodingCase{"FourByteCharacter", "\xF0\x9F\x8F\x83", "%F0%9F%8F%83"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
