/*
 * Checks how arbitrary bytes are turned into short, printable text for messages. Each table row is
 * run through both functions: one always adds quotes, the other does so only when the text is
 * empty, needs escaping or exceeds the limit. Text that is cut gets its full byte count appended.
 */
#include "Engine/Base/QuotedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both expected results are spelled out per row, since they differ only for text that may stay
// plain.
struct QuoteCase {
    const char* name;
    std::string text;
    std::string quoted;
    std::string plainOrQuoted;
};

// The limit of 80 counts escaped characters, not input bytes: 79 letters plus \x01 would take 79 +
// 4 = 83, so the cut falls after 79. The appended size counts input bytes, 50 << 20 = 52428800 in
// the largest case.
const QuoteCase kCases[] = {
    {"plainWord", "STAGE_3.txt", "\"STAGE_3.txt\"", "STAGE_3.txt"},
    {"empty", "", "\"\"", "\"\""},
    {"quoteAndBackslash", "a\"b\\c", R"("a\"b\\c")", R"("a\"b\\c")"},
    {"controlBytes", std::string("x\n\t\r\0\x1b", 6), R"("x\n\t\r\x00\x1b")",
     R"("x\n\t\r\x00\x1b")"},
    {"highBytes", "\xff\xfe \xc3\xa9", R"("\xff\xfe \xc3\xa9")", R"("\xff\xfe \xc3\xa9")"},
    {"exactlyEighty", std::string(80, 'a'), "\"" + std::string(80, 'a') + "\"",
     std::string(80, 'a')},
    {"eightyOne", std::string(81, 'a'), "\"" + std::string(80, 'a') + "\"... (81 bytes)",
     "\"" + std::string(80, 'a') + "\"... (81 bytes)"},
    // An escape is never cut in half.
    {"escapeAtTheCut", std::string(79, 'a') + "\x01",
     "\"" + std::string(79, 'a') + "\"... (80 bytes)",
     "\"" + std::string(79, 'a') + "\"... (80 bytes)"},
    {"fiftyMegabytes", std::string(50u << 20, '9'),
     "\"" + std::string(80, '9') + "\"... (52428800 bytes)",
     "\"" + std::string(80, '9') + "\"... (52428800 bytes)"},
};

class QuotedTextTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedTextTest, CutAndEscaped) {
    EXPECT_EQ(QuotedText::quote(GetParam().text), GetParam().quoted);
    EXPECT_EQ(QuotedText::plainOrQuoted(GetParam().text), GetParam().plainOrQuoted);
}

INSTANTIATE_TEST_SUITE_P(Texts, QuotedTextTest, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(QuotedTextLimitTest, TheLimitCanBeChosen) {
    EXPECT_EQ(QuotedText::quote("abcdef", 3), "\"abc\"... (6 bytes)");
    EXPECT_EQ(QuotedText::plainOrQuoted("abcdef", 3), "\"abc\"... (6 bytes)");
    // A text exactly as long as the limit is not cut and so stays plain.
    EXPECT_EQ(QuotedText::plainOrQuoted("abc", 3), "abc");
}

}  // namespace
