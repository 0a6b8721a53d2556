// The scripts of the scripted virtual pad: what a line does, and the lines it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Platform/SDL/VirtualGamepad.h"

namespace pe {
namespace {

using Kind = VirtualGamepad::Step::Kind;

// The comment and the blank line yield no step, and "press a" yields two: a Down at 2.5 and an Up
// at 2.6. So five commands give six steps, and the Up has to be sorted behind the Down of the next
// line, at 2.55.
TEST(VirtualGamepadScript, LinesBecomeStepsInTimeOrder) {
    std::vector<VirtualGamepad::Step> steps;
    std::string error;
    ASSERT_TRUE(
        VirtualGamepad::parse("# a pad\n1 plug\n\n2.5 press a\n2.55 down start\n"
                              "3 up start\n9 unplug\n",
                              steps, error))
        << error;
    // Stops the test on a wrong count, since the indexing below relies on six steps.
    ASSERT_EQ(steps.size(), 6u);
    const std::vector<std::pair<double, Kind>> expected = {{1.0, Kind::Plug},  {2.5, Kind::Down},
                                                           {2.55, Kind::Down}, {2.6, Kind::Up},
                                                           {3.0, Kind::Up},    {9.0, Kind::Unplug}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The release time 2.6 is not written in the script but follows from 2.5, so it is
        // compared within a tolerance, not bit for bit.
        EXPECT_NEAR(steps[i].seconds, expected[i].first, 1e-9) << "step " << i;
        EXPECT_EQ(steps[i].kind, expected[i].second) << "step " << i;
    }
    EXPECT_EQ(steps[1].button, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(steps[2].button, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(steps[3].button, SDL_CONTROLLER_BUTTON_A);  // the press's release
}

struct BadCase {
    const char* name;
    const char* text;
    const char* error;
};

class VirtualGamepadBadScript : public ::testing::TestWithParam<BadCase> {};

TEST_P(VirtualGamepadBadScript, NamesTheLine) {
    std::vector<VirtualGamepad::Step> steps;
    std::string error;
    EXPECT_FALSE(VirtualGamepad::parse(GetParam().text, steps, error));
    // Compares just as many characters as the case gives, so the rest of the message is free to
    // change. A message shorter than that is a plain mismatch, since substr stops at the end.
    EXPECT_EQ(error.substr(0, std::string(GetParam().error).size()), GetParam().error);
}

// Lines are counted from 1. In NoTime the word "plug" stands where the time is expected, so the
// complaint is about the time.
INSTANTIATE_TEST_SUITE_P(
    Lines, VirtualGamepadBadScript,
    ::testing::Values(BadCase{"UnknownButton", "1 plug\n2 press x\n", "line 2: wants plug"},
                      BadCase{"NoButton", "1 down\n", "line 1: wants plug"},
                      BadCase{"TimeGoesBack", "2 plug\n1 press a\n", "line 2: a time"},
                      BadCase{"NoTime", "plug\n", "line 1: a time"},
                      BadCase{"UnknownWord", "1 jump a\n", "line 1: wants plug"}),
    [](const ::testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pe
