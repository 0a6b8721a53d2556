/*
 * Parses a short script, writes it, parses the result and compares the events, for times from zero
 * up to nearly the largest double.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Game/Manager/TouchScript.h"

namespace {

// The time is kept as text, so its digits reach the parser as they stand and not through a double
// formatted by the test.
struct TimeCase {
    const char* name;
    std::string time;  // as written in the script
};

std::ostream& operator<<(std::ostream& os, const TimeCase& c) {
    return os << c.name;
}

class TouchScriptText : public ::testing::TestWithParam<TimeCase> {};

// What toText writes reads back to the same events, for any time the reader accepts: the
// longest has as many digits as a double's largest value.
TEST_P(TouchScriptText, WrittenScriptsReadBackTheSameEvents) {
    // One event has a position and the other has none, so both line forms are covered. They share
    // one time, which the reader must accept as being in order.
    const std::string text = GetParam().time + " down 160 240.5\n" + GetParam().time + " up\n";
    std::string error;
    const std::optional<TouchScript> script = TouchScript::parse(text, error);
    ASSERT_TRUE(script.has_value()) << error;
    const std::string written = script->toText();
    const std::optional<TouchScript> again = TouchScript::parse(written, error);
    ASSERT_TRUE(again.has_value()) << error << "\n" << written;
    ASSERT_EQ(again->events().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(again->events()[i].time, script->events()[i].time);
        EXPECT_EQ(again->events()[i].down, script->events()[i].down);
        EXPECT_EQ(again->events()[i].hasPosition, script->events()[i].hasPosition);
        EXPECT_EQ(again->events()[i].position, script->events()[i].position);
    }
    // Writing a second time must give the same text, so repeated loading and saving does not alter
    // a script.
    EXPECT_EQ(again->toText(), written);
}

// HundredDigits has 100 digits before the point. LargestDouble is a 1 and 308 sevens, about
// 1.78e308, just under the limit of about 1.80e308; a larger leading part would overflow.
INSTANTIATE_TEST_SUITE_P(Times, TouchScriptText,
                         ::testing::Values(TimeCase{"Zero", "0"}, TimeCase{"Half", "0.5"},
                                           TimeCase{"Year", "31536000.25"},
                                           TimeCase{"HundredDigits",
                                                    "1" + std::string(99, '3') + ".1"},
                                           TimeCase{"LargestDouble", "1" + std::string(308, '7')}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
