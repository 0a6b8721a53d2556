#include "Classes/Scenes/StageStatusRule.h"

#include <gtest/gtest.h>

#include <string>

#include "Classes/Scenes/SelectItemSprite.h"

namespace {

// Statuses as a string of digits, stage 1 first: 0 cleared, 1 open, 2 unlockable, 3 locked.
struct StatusCase {
    const char* name;
    const char* unlocked;  // '1' = unlocked, stage 1 first
    const char* cleared;   // '1' = cleared at least once
    const char* expected;
};

StageStatusRule::Flags flags(const char* text) {
    StageStatusRule::Flags out{};
    for (int i = 0; i < kStageCount; ++i) {
        out[i] = text[i] == '1';
    }
    return out;
}

std::string digits(const StageStatusRule::Statuses& statuses) {
    std::string out;
    for (int s : statuses) {
        out += static_cast<char>('0' + s);
    }
    return out;
}

class StageStatusRuleTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StageStatusRuleTest, AtMostThreeOpenCountingUnlockable) {
    const StatusCase& c = GetParam();
    const auto statuses = StageStatusRule::statuses(flags(c.unlocked), flags(c.cleared));
    EXPECT_EQ(digits(statuses), c.expected);
    // A stage is offered for a video only while fewer than three are open before it (stages
    // unlocked by video are open whatever the count).
    int open = 0;
    for (int s : statuses) {
        open += s == SelectItemSprite::kStatusOpen || s == SelectItemSprite::kStatusUnlockable;
        if (s == SelectItemSprite::kStatusUnlockable) {
            EXPECT_LE(open, StageStatusRule::kMaxOpen);
        }
    }
}

const StatusCase kCases[] = {
    {"FreshInstallation", "10000000", "00000000", "12233333"},
    {"StageOneCleared", "11000000", "10000000", "01223333"},
    {"ThreeClearedFourOpen", "11110000", "11100000", "00012233"},
    {"UnlockedByVideoCountsAsOpen", "11100000", "00000000", "11133333"},
    {"TwoUnlockedByVideoLeaveOneUnlockable", "10110000", "00000000", "12113333"},
    {"StageEightUnlockedByVideo", "11111111", "11111110", "00000001"},
    {"AllCleared", "11111111", "11111111", "00000000"},
    {"NothingUnlocked", "00000000", "00000000", "22233333"},
    {"ClearedStagesOpenNothing", "11111110", "11111110", "00000002"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StageStatusRuleTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StatusCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
