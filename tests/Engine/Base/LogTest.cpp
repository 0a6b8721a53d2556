/*
 * Checks the log functions from printf-style formatting and assertion reports to swapping the sink
 * and falling back to standard error. Most tests read messages back through a LogCapture, as
 * entries with a priority and a text. The sink and the quiet switch outlast the call that sets
 * them, so a test that changes either puts it back before it ends.
 */
#include "Engine/Base/Log.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/LogCapture.h"

namespace {

TEST(LogTest, FormatsPrintfStyleWithPriority) {
    LogCapture log;
    // %5.2f pads 3.14 to five characters, which is why two spaces stand before it in the expected
    // text.
    platformLog("%s: %d %5.2f %c %x", "values", -12, 3.14159, 'z', 255u);
    platformLogError("stage %d failed", 7);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].priority, LogPriority::Info);
    EXPECT_EQ(log.entries()[0].text, "values: -12  3.14 z ff");
    EXPECT_EQ(log.entries()[1].priority, LogPriority::Error);
    EXPECT_EQ(log.entries()[1].text, "stage 7 failed");
}

// The lengths lie around 512 and far above it. The closing bracket is the last character, so a
// message cut short at any length would lose it.
TEST(LogTest, LongMessagesArriveWhole) {
    LogCapture log;
    for (const std::size_t length : {511u, 512u, 513u, 5000u}) {
        const std::string text(length, 'q');
        platformLog("<%s>", text.c_str());
        ASSERT_FALSE(log.entries().empty());
        EXPECT_EQ(log.entries().back().text, "<" + text + ">") << length;
    }
}

TEST(LogTest, AssertionReportIsMessageThenLocation) {
    LogCapture log;
    reportAssertion("cursor out of range", "Classes/Game/File.cpp", "moveCursor", 42);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].priority, LogPriority::Info);
    EXPECT_EQ(log.entries()[0].text, "Assert failed: cursor out of range");
    EXPECT_EQ(log.entries()[1].priority, LogPriority::Error);
    EXPECT_EQ(log.entries()[1].text, "Classes/Game/File.cpp function:moveCursor line:42");
}

int assertLine = 0;

void checkedHelper(int value) {
    // The assertion must stay on the line directly below, because its expected line number is
    // computed here as the current one plus 1.
    assertLine = __LINE__ + 1;
    PLOVANTIS_ASSERT(value > 0, "value must be positive");
}

TEST(LogTest, AssertMacroReportsOnlyFailuresWithTheirLocationAndGoesOn) {
    LogCapture log;
    checkedHelper(1);
    EXPECT_TRUE(log.entries().empty());

    checkedHelper(0);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].text, "Assert failed: value must be positive");
    EXPECT_EQ(log.entries()[1].text,
              std::string(__FILE__) + " function:checkedHelper line:" + std::to_string(assertLine));
}

TEST(LogTest, SinkCanBeReplacedAndRestored) {
    std::string outer;
    std::string inner;
    // Both sinks capture local strings by reference, so the original sink has to be back before
    // this test returns.
    const LogSink original = setLogSink([&](LogPriority, std::string_view t) { outer = t; });
    const LogSink previous = setLogSink([&](LogPriority, std::string_view t) { inner = t; });
    platformLog("one");
    // setLogSink returned the sink it replaced, so this brings back the outer one and "two" no
    // longer reaches inner.
    setLogSink(previous);
    platformLog("two");
    setLogSink(original);
    EXPECT_EQ(inner, "one");
    EXPECT_EQ(outer, "two");
}

TEST(LogTest, WithoutSinkWritesToStandardErrorUnlessQuiet) {
    const LogSink saved = setLogSink(nullptr);
    testing::internal::CaptureStderr();
    platformLog("plain %d", 1);
    platformLogError("bad %d", 2);
    setLogQuiet(true);
    platformLog("hidden");
    // Quiet is switched off again so that later tests still get their plain messages.
    setLogQuiet(false);
    const std::string err = testing::internal::GetCapturedStderr();
    setLogSink(saved);
    EXPECT_EQ(err, "plain 1\n[error] bad 2\n");
}

// Quiet (headless runs, tools) drops the chatter, never an error.
TEST(LogTest, QuietStillWritesErrors) {
    const LogSink saved = setLogSink(nullptr);
    testing::internal::CaptureStderr();
    setLogQuiet(true);
    platformLog("chatter");
    platformLogError("cannot save %s", "x.png");
    setLogQuiet(false);
    const std::string err = testing::internal::GetCapturedStderr();
    setLogSink(saved);
    EXPECT_EQ(err, "[error] cannot save x.png\n");
}

}  // namespace
