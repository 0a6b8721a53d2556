#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>

#include "Engine/Base/TextNumber.h"
#include "tests/support/RealTextCases.h"

namespace {

// The reader must give what the C++ library's std::from_chars gives, where the library has
// one: the same end of the match, the same error and the same bits (or an untouched value).
template <typename T>
void expectSameAsFromChars(const std::string& text, std::chars_format format) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    T expected = T(-12345);
    T actual = T(-12345);
    const std::from_chars_result want = std::from_chars(first, last, expected, format);
    const std::from_chars_result got = TextNumber::readReal(first, last, actual, format);
    const char* name = format == std::chars_format::fixed ? "fixed" : "general";
    EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << text << "\" " << name;
    EXPECT_EQ(got.ec, want.ec) << '"' << text << "\" " << name;
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(T)), 0)
        << '"' << text << "\" " << name << ": " << actual << " instead of " << expected;
}

TEST(TextNumberReadRealTest, ReadsEveryTextAsTheLibrarysFromChars) {
#if defined(__cpp_lib_to_chars)
    for (const std::string& text : realTextCases()) {
        for (std::chars_format format : {std::chars_format::general, std::chars_format::fixed}) {
            expectSameAsFromChars<double>(text, format);
            expectSameAsFromChars<float>(text, format);
        }
    }
#else
    GTEST_SKIP() << "this C++ library has no std::from_chars for reals to compare with";
#endif
}

// The reader stops at the end it is given, not at a terminator: touch-script fields are views
// into a longer line.
TEST(TextNumberReadRealTest, HonoursTheEndOfTheRange) {
    const std::string line = "1.25 down";
    double value = 0.0;
    const std::from_chars_result r = TextNumber::readReal(line.data(), line.data() + 3, value);
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(r.ptr, line.data() + 3);
    EXPECT_EQ(value, 1.2);
    const std::string exponent = "3e5";
    EXPECT_EQ(TextNumber::readReal(exponent.data(), exponent.data() + 2, value).ptr,
              exponent.data() + 1);
    EXPECT_EQ(value, 3.0);
}

}  // namespace
