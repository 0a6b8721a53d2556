/*
 * Checks the accessors of the saved progress against the store beneath them: which key each one
 * uses, which default it reads, and whether a write reaches the disk. Tables of items run the same
 * steps for each bool and int item through a pair of function pointers. Single tests cover the
 * string item, raw keys, counting and transactions. The usual order is to write through PUD, call
 * fromDisk(), and then look at both the store and the getter, so that a matching mistake in setter
 * and getter cannot hide.
 */
#include "Classes/Common/PrivateUserDefault.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>

#include "Classes/Common/ProgressTransaction.h"
#include "tests/support/ProgressTestSupport.h"

namespace {

using PUD = PrivateUserDefault;

// The arguments are formatted into the name as printf does it, so "100%%_%d" with 4 gives 100%_4.
// Saved files hold these exact keys, so a changed spelling would leave the stored progress unread.
TEST(PrivateUserDefaultKeyTest, ProductPrefixAfterFormatting) {
    EXPECT_EQ(PUD::getKeyName("Sound"), "Plovantis_Sound");
    EXPECT_EQ(PUD::getKeyName("StageUnlocked_%d_%d", 1, 3), "Plovantis_StageUnlocked_1_3");
    EXPECT_EQ(PUD::getKeyName("FinishCount_%d", 15), "Plovantis_FinishCount_15");
    EXPECT_EQ(PUD::getKeyName("BestRecord_%d", 13), "Plovantis_BestRecord_13");
    EXPECT_EQ(PUD::getKeyName("BestRecord_%d", -2), "Plovantis_BestRecord_-2");
    EXPECT_EQ(PUD::getKeyName("100%%_%d", 4), "Plovantis_100%_4");
}

// One item under its full stored key. The accessors are plain function pointers, so the lambdas in
// the table capture nothing and have the stage or mode written into them.
struct BoolItem {
    const char* key;
    bool defaultValue;
    bool (*get)();
    void (*set)(bool);
};

void PrintTo(const BoolItem& c, std::ostream* os) {
    *os << c.key;
}

const BoolItem kBoolItems[] = {
    {"Plovantis_InitialLaunch", false, [] { return PUD::getInitialLaunch(); },
     [](bool v) { PUD::setInitialLaunch(v); }},
    {"Plovantis_Sound", true, [] { return PUD::getSound(); }, [](bool v) { PUD::setSound(v); }},
    {"Plovantis_StageUnlocked_1_3", false, [] { return PUD::getStageUnlocked(1, 3); },
     [](bool v) { PUD::setStageUnlocked(1, 3, v); }},
    {"Plovantis_StageUnlocked_0_8", false, [] { return PUD::getStageUnlocked(0, 8); },
     [](bool v) { PUD::setStageUnlocked(0, 8, v); }},
    {"Plovantis_InitialPlay_3", false, [] { return PUD::getInitialPlay(3); },
     [](bool v) { PUD::setInitialPlay(3, v); }},
    {"Plovantis_AllFinishDone_1", false, [] { return PUD::getAllFinishDone(1); },
     [](bool v) { PUD::setAllFinishDone(1, v); }},
    {"Plovantis_InitialReward", false, [] { return PUD::getInitialReward(); },
     [](bool v) { PUD::setInitialReward(v); }},
    {"Plovantis_IsReviewDone", false, [] { return PUD::getIsReviewDone(); },
     [](bool v) { PUD::setIsReviewDone(v); }},
};

class PrivateUserDefaultBoolTest : public ProgressTest,
                                   public testing::WithParamInterface<BoolItem> {};

TEST_P(PrivateUserDefaultBoolTest, DefaultKeyTypeAndDurability) {
    const BoolItem& item = GetParam();
    EXPECT_EQ(item.get(), item.defaultValue);

    // The opposite of the default is written because a stored default could not be told from a
    // missing key.
    item.set(!item.defaultValue);
    fromDisk();
    // Comparing the whole set proves the key's spelling and also that the setter wrote nothing
    // else.
    EXPECT_EQ(keysOnDisk(), std::set<std::string>{item.key});
    EXPECT_EQ(store().getBoolForKey(item.key, item.defaultValue), !item.defaultValue);
    EXPECT_EQ(item.get(), !item.defaultValue);

    // Changes the value behind the back of PUD: the getter must follow the store and not a copy of
    // its own.
    store().setBoolForKey(item.key, item.defaultValue);
    EXPECT_EQ(item.get(), item.defaultValue);
    // Going back to the default must be saved as a real value and not skipped. The last check
    // passes the opposite as fallback, so it would fail if the key were absent.
    item.set(!item.defaultValue);
    item.set(item.defaultValue);
    fromDisk();
    EXPECT_EQ(store().getBoolForKey(item.key, !item.defaultValue), item.defaultValue);
}

// The key doubles as the test name, so two rows must not share one.
INSTANTIATE_TEST_SUITE_P(Items, PrivateUserDefaultBoolTest, testing::ValuesIn(kBoolItems),
                         [](const auto& p) { return std::string(p.param.key); });

struct IntItem {
    const char* key;
    int defaultValue;
    int (*get)();
    void (*set)(int);
};

void PrintTo(const IntItem& c, std::ostream* os) {
    *os << c.key;
}

// UnlockedStage is the one item here whose default is 1 and not 0.
const IntItem kIntItems[] = {
    {"Plovantis_LaunchCount", 0, [] { return PUD::getLaunchCount(); },
     [](int v) { PUD::setLaunchCount(v); }},
    {"Plovantis_StageTrials_3", 0, [] { return PUD::getStageTrials(3); },
     [](int v) { PUD::setStageTrials(3, v); }},
    {"Plovantis_BestRecord_13", 0, [] { return PUD::getBestRecord(13); },
     [](int v) { PUD::setBestRecord(13, v); }},
    {"Plovantis_BestRecord_3", 0, [] { return PUD::getBestRecord(3); },
     [](int v) { PUD::setBestRecord(3, v); }},
    {"Plovantis_FinishCount_15", 0, [] { return PUD::getFinishCount(15); },
     [](int v) { PUD::setFinishCount(15, v); }},
    {"Plovantis_FinishCount_3", 0, [] { return PUD::getFinishCount(3); },
     [](int v) { PUD::setFinishCount(3, v); }},
    {"Plovantis_UnlockedStage_2", 1, [] { return PUD::getUnlockedStage(2); },
     [](int v) { PUD::setUnlockedStage(2, v); }},
    {"Plovantis_PracticeArea_14", 0, [] { return PUD::getPracticeArea(14); },
     [](int v) { PUD::setPracticeArea(14, v); }},
};

class PrivateUserDefaultIntTest : public ProgressTest,
                                  public testing::WithParamInterface<IntItem> {};

TEST_P(PrivateUserDefaultIntTest, DefaultKeyTypeAndDurability) {
    const IntItem& item = GetParam();
    EXPECT_EQ(item.get(), item.defaultValue);

    item.set(4321);
    fromDisk();
    EXPECT_EQ(keysOnDisk(), std::set<std::string>{item.key});
    EXPECT_EQ(store().getIntegerForKey(item.key, item.defaultValue), 4321);
    EXPECT_EQ(item.get(), 4321);

    // A negative number comes back unchanged: the getter does not clamp what the file holds.
    store().setIntegerForKey(item.key, -9);
    EXPECT_EQ(item.get(), -9);
    // Stored with another type, the item reads as its default.
    store().setBoolForKey(item.key, true);
    // The rows with default 0 are the telling ones, since true converted to an int would read as
    // 1, which is also the default of UnlockedStage.
    EXPECT_EQ(item.get(), item.defaultValue);
}

INSTANTIATE_TEST_SUITE_P(Items, PrivateUserDefaultIntTest, testing::ValuesIn(kIntItems),
                         [](const auto& p) { return std::string(p.param.key); });

using PrivateUserDefaultTest = ProgressTest;

TEST_F(PrivateUserDefaultTest, IdentifierIsAStringItem) {
    EXPECT_EQ(PUD::getUUID(), "");
    PUD::setUUID("5f0c-77aa");
    fromDisk();
    // The stored key is not named after the accessor, so it is spelled out here.
    EXPECT_EQ(store().getStringForKey("Plovantis_personaIdentifier", ""), "5f0c-77aa");
    EXPECT_EQ(PUD::getUUID(), "5f0c-77aa");
}

TEST_F(PrivateUserDefaultTest, ModesShareTrialsAndFirstPlayButNotRecordsOrClears) {
    PUD::setStageTrials(3, 4);
    PUD::setInitialPlay(3, true);
    // Records and clears are numbered mode * 10 + stage, so stage 3 is 13 in mode 1 and plain 3 in
    // mode 0. Trials and first play take the stage alone. The six writes therefore give six keys,
    // and neither mode overwrites the other's numbers.
    PUD::setBestRecord(1 * 10 + 3, 2500);
    PUD::setBestRecord(0 * 10 + 3, 1200);
    PUD::setFinishCount(1 * 10 + 3, 2);
    PUD::setFinishCount(0 * 10 + 3, 7);
    fromDisk();
    EXPECT_EQ(keysOnDisk(),
              (std::set<std::string>{"Plovantis_StageTrials_3", "Plovantis_InitialPlay_3",
                                     "Plovantis_BestRecord_13", "Plovantis_BestRecord_3",
                                     "Plovantis_FinishCount_13", "Plovantis_FinishCount_3"}));
    EXPECT_EQ(PUD::getBestRecord(13), 2500);
    EXPECT_EQ(PUD::getBestRecord(3), 1200);
    EXPECT_EQ(PUD::getFinishCount(13), 2);
    EXPECT_EQ(PUD::getFinishCount(3), 7);
    EXPECT_EQ(PUD::getStageTrials(3), 4);
}

TEST_F(PrivateUserDefaultTest, FreshInstallationReadsDefaults) {
    EXPECT_TRUE(PUD::getSound());
    EXPECT_FALSE(PUD::getInitialLaunch());
    EXPECT_EQ(PUD::getLaunchCount(), 0);
    for (int mode = 0; mode <= 1; ++mode) {
        EXPECT_FALSE(PUD::getAllFinishDone(mode));
        for (int stage = 1; stage <= 8; ++stage) {
            EXPECT_FALSE(PUD::getStageUnlocked(mode, stage));
            EXPECT_EQ(PUD::getBestRecord(mode * 10 + stage), 0);
            EXPECT_EQ(PUD::getFinishCount(mode * 10 + stage), 0);
            EXPECT_EQ(PUD::getStageTrials(stage), 0);
            EXPECT_FALSE(PUD::getInitialPlay(stage));
        }
    }
    // Reading must not store anything: after all these getters there is still no key on disk.
    EXPECT_TRUE(keysOnDisk().empty());
}

TEST_F(PrivateUserDefaultTest, RawAccessAddsNoPrefix) {
    PUD::setValue("raw_int", 5);
    PUD::setValue("raw_bool", true);
    PUD::setValue("raw_float", 1.25f);
    // The std::string is spelled out because a bare literal is a const char*, which C++ converts
    // to bool in preference to std::string.
    PUD::setValue("raw_string", std::string("s"));
    fromDisk();
    EXPECT_EQ(keysOnDisk(),
              (std::set<std::string>{"raw_int", "raw_bool", "raw_float", "raw_string"}));
    EXPECT_EQ(PUD::getValue("raw_int", 0), 5);
    EXPECT_TRUE(PUD::getValue("raw_bool", false));
    EXPECT_EQ(PUD::getValue("raw_float", 0.0f), 1.25f);
    EXPECT_EQ(PUD::getValue("raw_string", std::string()), "s");
    EXPECT_EQ(PUD::getValue("absent", 3), 3);
}

struct CountCase {
    int count;
    int next;
};

// Needs no progress fixture, because nextCount() is given the count and returns the next one.
class PrivateUserDefaultCountTest : public testing::TestWithParam<CountCase> {};

// Counts read from a file may be at the top already: one more holds there instead of wrapping.
TEST_P(PrivateUserDefaultCountTest, OneMoreIsHeldAtTheLargestInt) {
    EXPECT_EQ(PUD::nextCount(GetParam().count), GetParam().next);
}

// Only the top is special. Negative counts move up by one like the others, so -1 gives 0 and
// INT_MIN gives INT_MIN + 1.
INSTANTIATE_TEST_SUITE_P(Counts, PrivateUserDefaultCountTest,
                         testing::Values(CountCase{0, 1}, CountCase{41, 42},
                                         CountCase{INT_MAX - 1, INT_MAX},
                                         CountCase{INT_MAX, INT_MAX}, CountCase{-1, 0},
                                         CountCase{INT_MIN, INT_MIN + 1}));

TEST_F(PrivateUserDefaultTest, ATransactionsWritesReachTheDiskTogether) {
    {
        ProgressTransaction outer;
        EXPECT_TRUE(PUD::setBestRecord(1, 4915));
        {
            ProgressTransaction inner;  // only the outermost one writes
            EXPECT_TRUE(PUD::setStageTrials(1, 3));
            // The inner commit reports success although nothing is on disk yet, as the check after
            // the block shows. Only the outer result tells whether the data was saved.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(PUD::setStageUnlocked(0, 2, true));
        // Three setters have returned true by now, which inside a transaction means stored and not
        // yet written.
        EXPECT_TRUE(keysOnDisk().empty());
        EXPECT_TRUE(outer.commit());
        EXPECT_TRUE(outer.commit());  // the first result again
        EXPECT_EQ(keysOnDisk(),
                  (std::set<std::string>{"Plovantis_BestRecord_1", "Plovantis_StageTrials_1",
                                         "Plovantis_StageUnlocked_0_2"}));
    }
    {
        ProgressTransaction notCommitted;
        PUD::setFinishCount(1, 1);
    }  // going away commits
    // Comes after the block, since it is the end of the scope that writes the count. The record
    // from the first transaction must have survived this second write.
    fromDisk();
    EXPECT_EQ(PUD::getFinishCount(1), 1);
    EXPECT_EQ(PUD::getBestRecord(1), 4915);
}

// The setters answer with the store's result: a write that did not reach the disk is false.
TEST_F(PrivateUserDefaultTest, ASetterThatCouldNotSaveSaysSo) {
    // A regular file stands where a parent folder is needed, so the data folder below it cannot be
    // created, whatever rights the user running the test has.
    const auto blocker = folder_.path() / "blocker";
    std::ofstream(blocker) << "a file where the folder should be";
    store().setDataFolder((blocker / "data").string());
    // Outside a transaction each setter tries to write at once and so can report the failure
    // itself.
    EXPECT_FALSE(PUD::setBestRecord(1, 4915));
    EXPECT_FALSE(PUD::setStageTrials(1, 1));
    EXPECT_FALSE(PUD::setSound(false));
    ProgressTransaction bookkeeping;
    EXPECT_TRUE(PUD::setFinishCount(1, 1));  // only stored: the commit tells
    EXPECT_FALSE(bookkeeping.commit());
}

}  // namespace
