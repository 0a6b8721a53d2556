/*
 * Feeds stage texts to the stage reader and checks the records, or the path and problem of the
 * first bad member. Most tests change one member of a minimal stage with stageText, parse the text
 * to a map and convert it through read, in Lenient or Strict mode. Lenient converts loosely typed
 * values that Strict refuses, while both enforce the same limits on counts, sizes, positions and
 * crowding. A refused stage must come back without records but with its own stage number. The
 * closing tests start from text directly, write a stage and read it back, and convert pipes.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Common/JSONUtils.h"
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/StageReader.h"
#include "Engine/Base/Log.h"

namespace {

// The smallest stage the reader accepts, with room for one member to be replaced.
std::string stageText(const std::string& replaceKey = "", const std::string& value = "") {
    // The index is the member's key in the file. Among them 0 is the stage number, 1 the grounds,
    // 2 the bars, 4 the blocks, 5 the triangles, 6 the spikes, 7 the bombs, 8 the ghosts, 9 the
    // fires, 12 the goal and 13 the switchers. Grounds and switchers are keyed once; the other
    // object kinds have a column key and then a record index.
    std::string members[14] = {
        "0",
        "{}",
        "{}",
        "{}",
        "{}",
        "{}",
        "{}",
        "{}",
        "{}",
        "{}",
        "{}",
        "{}",
        R"({"1": 400.5, "2": 190, "3": 3})",
        R"({"0": {"1": 0, "2": true, "3": 0, "4": 0, "6": 0, "8": 0, "9": 0}})"};
    std::string text = "{";
    for (int k = 0; k < 14; ++k) {
        const std::string key = std::to_string(k);
        // The default arguments drop nothing, because no member has an empty key.
        if (key == replaceKey && value.empty()) {
            continue;  // drop the member
        }
        // The length is tested rather than k, because member 0 may have been dropped; a comma
        // before the first member written would make the text invalid JSON.
        if (text.size() > 1) {
            text += ",";
        }
        text += "\"" + key + "\":" + (key == replaceKey ? value : members[k]);
    }
    return text + "}";
}

// The store is kept along with the verdict, so that a test can also check what a refused read
// leaves behind.
struct ReadOutcome {
    bool ok;
    ObjectsData stage;
    StageReadResult result;
};

ReadOutcome read(const std::string& text, StageReadMode mode = StageReadMode::Lenient) {
    // The store is made for stage 5 while the text says 0, so stageId tells the outcomes apart: a
    // successful read gives 0 and a refused one leaves 5.
    ReadOutcome out{false, ObjectsData(5), {}};
    const VariantValue value = JSONUtils::getInstance()->valueFromString(text);
    // This check does not stop the test; the text is printed so that a mistake in a test's own
    // JSON can be told from a refusal by the reader.
    EXPECT_EQ(value.getType(), VariantValue::Type::MAP) << text;
    out.ok = DataHandler::convertMapToObjectsData(value.asValueMap(), out.stage, mode, out.result);
    return out;
}

TEST(StageReader, SmallestStageLoadsItsGoal) {
    const ReadOutcome r = read(stageText());
    ASSERT_TRUE(r.ok) << r.result.describe();
    EXPECT_EQ(r.stage.stageId, 0);
    EXPECT_TRUE(r.stage.grounds.empty());
    EXPECT_EQ(r.stage.goal.position, Point2D(400.5f, 190.0f));
    EXPECT_EQ(r.stage.goal.param, 3);
    EXPECT_EQ(r.stage.switchers.size(), 1u);
}

TEST(StageReader, GroundsAlwaysStandOnTheBottomLine) {
    // A ground carries x, width and height in members 1 to 3. The extra member 4 is ignored, and y
    // comes out as 118 without being in the file.
    const ReadOutcome r = read(stageText("1", R"({"500": {"1": 500, "2": 300, "3": 76, "4": 9}})"));
    ASSERT_TRUE(r.ok);
    const GroundData& g = r.stage.grounds.at(500);
    EXPECT_EQ(g.position, Point2D(500.0f, 118.0f));
    EXPECT_EQ(g.size, Size2D(300.0f, 76.0f));
}

TEST(StageReader, ForcedFieldsOfBarsSpringsAndSwitchers) {
    // The bar's member 4 asks for a height of 99, but the height is fixed at 20 on reading.
    std::string text = stageText("2", R"({"10": {"0": {"1": 10, "2": 250, "3": 144, "4": 99}}})");
    ReadOutcome r = read(text);
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(r.stage.bars.at(10).at(0).size.height, 20.0f);

    r = read(stageText("13", R"({"1000": {"1": 1000, "2": 0, "3": 2, "4": 3, "5": 1, "6": 130,
                                          "7": 1, "8": 150, "9": 900}})"));
    ASSERT_TRUE(r.ok);
    // Only the y values of the two positions come from the file, 130 from member 6 and 150 from
    // member 8. Their x values lie 53 units to either side of the switcher: 1000 - 53 = 947 and
    // 1000 + 53 = 1053. The values 1 in members 5 and 7 have no effect.
    const SwitcherData& s = r.stage.switchers.at(1000);
    EXPECT_EQ(s.entrancePosition, Point2D(947.0f, 130.0f));
    EXPECT_EQ(s.exitPosition, Point2D(1053.0f, 150.0f));
    EXPECT_EQ(s.groundKey, 900);
    EXPECT_FALSE(s.isStart);
}

// The json text is pasted into the record as it stands, so a case for a string has to bring its
// own quotes.
struct FlagCase {
    const char* json;
    bool upright;
};

class TriangleFlag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(TriangleFlag, ReadByTheBooleanConversion) {
    const std::string row =
        std::string(R"({"5": {"0": {"1": 5, "2": 6, "3": )") + GetParam().json + R"(, "4": 2}}})";
    const ReadOutcome r = read(stageText("5", row));
    ASSERT_TRUE(r.ok) << r.result.describe();
    EXPECT_EQ(r.stage.triangles.at(5).at(0).isUpright, GetParam().upright);
}

// Numbers count as false when they are zero, 0.0 included. The string "false" is false, but "no"
// is not recognised as a negative word and reads as true.
INSTANTIATE_TEST_SUITE_P(Cases, TriangleFlag,
                         ::testing::Values(FlagCase{"0", false}, FlagCase{"1", true},
                                           FlagCase{"true", true}, FlagCase{"false", false},
                                           FlagCase{"\"false\"", false}, FlagCase{"\"no\"", true},
                                           FlagCase{"0.0", false}));

TEST(StageReader, NumbersMayComeAsStringsOrFlags) {
    // The string "12.5" becomes 12.5 and the flag true becomes 1. This is Lenient mode; Strict
    // refuses a number given as a string.
    const ReadOutcome r = read(stageText("6", R"({"7": {"0": {"1": "12.5", "2": true}}})"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.stage.spikes.at(7).at(0).position, Point2D(12.5f, 1.0f));
}

TEST(StageReader, KeysThatReadAsTheSameNumberKeepOneRecord) {
    // Both "7" and "07" read as 7, and each holds a record 0, so the two collide in column and
    // index. One record is left; the test does not fix whether its x is 7 or 8.
    const ReadOutcome r =
        read(stageText("7", R"({"7": {"0": {"1": 7, "2": 1}}, "07": {"0": {"1": 8, "2": 1}}})"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.stage.bombs.size(), 1u);
    EXPECT_EQ(r.stage.bombs.at(7).size(), 1u);
}

TEST(StageReader, RingGhostsArriveWithTheirRing) {
    // The file carries only the position and the type, here 22. The 16 angles and the radius of
    // 170 are filled in by the reader, so the ghost is complete as soon as it is loaded.
    const ReadOutcome r = read(stageText("8", R"({"120": {"0": {"1": 120, "2": 300, "3": 22}}})"));
    ASSERT_TRUE(r.ok);
    const GhostData& ring = r.stage.ghosts.at(120).at(0);
    EXPECT_EQ(ring.angles.size(), 16u);
    EXPECT_FLOAT_EQ(ring.radius, 170.0f);
}

struct Rejection {
    const char* name;
    std::string replaceKey;
    std::string value;
    // The keys from the root down to the bad member, joined by slashes: 8/120/0/3 is kind 8,
    // column 120, record 0, member 3. Grounds and switchers have no record index, so their paths
    // are one step shorter.
    std::string path;
    std::string problem;
};

class StageRejection : public ::testing::TestWithParam<Rejection> {};

TEST_P(StageRejection, NamesTheFirstBadMemberAndLeavesTheStageEmpty) {
    const Rejection& c = GetParam();
    const ReadOutcome r = read(stageText(c.replaceKey, c.value));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.result.path, c.path);
    EXPECT_EQ(r.result.problem, c.problem);
    // The text holds a valid switcher in every case but SwitcherMissingGroundKey and a valid goal
    // in every case but GoalNotAnObject. Finding neither here shows that parts which were fine do
    // not survive a refusal.
    EXPECT_TRUE(r.stage.switchers.empty());
    EXPECT_FALSE(DataHandler::isGoalActive(r.stage.goal));
    EXPECT_EQ(r.stage.stageId, 5);  // the stage number the store was made for
}

// A missing member is reported by the path it would have had. An array is never taken for an
// object, not even the empty one given for the goal, and the path ends at the value of the wrong
// type.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageRejection,
    ::testing::Values(
        Rejection{"MissingTopMember", "9", "", "9", "is missing"},
        Rejection{"MissingRecordMember", "8", R"({"120": {"0": {"1": 120, "2": 300}}})",
                  "8/120/0/3", "is missing"},
        Rejection{"ColumnNotAnObject", "4", R"({"3": [1, 2]})", "4/3", "is not an object"},
        Rejection{"RecordNotAnObject", "1", R"({"0": 5})", "1/0", "is not an object"},
        Rejection{"GoalNotAnObject", "12", "[]", "12", "is not an object"},
        Rejection{"SwitcherMissingGroundKey", "13", R"({"0": {"1": 0, "2": 1, "3": 0, "4": 0,
                                                              "6": 0, "8": 0}})",
                  "13/0/9", "is missing"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Only the path is compared, as the wording of the problem is left open here.
struct StrictCase {
    const char* name;
    std::string replaceKey;
    std::string value;
    std::string path;
};

class StrictReading : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictReading, RejectsWhatTheGameWouldConvert) {
    const StrictCase& c = GetParam();
    const std::string text = stageText(c.replaceKey, c.value);
    // The same text must pass in Lenient mode first; otherwise the refusal below could come from a
    // fault that both modes reject.
    EXPECT_TRUE(read(text).ok);
    const ReadOutcome strict = read(text, StageReadMode::Strict);
    EXPECT_FALSE(strict.ok);
    EXPECT_EQ(strict.result.path, c.path) << strict.result.describe();
}

// Strict wants values in their own form: a number not written as a string, a count without a
// fraction, a flag that is not 2, and a key written as the plain number. For a bad key the path
// ends at the key itself, as in 7/07, because the records below it are not reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrictReading,
    ::testing::Values(StrictCase{"StringNumber", "6", R"({"7": {"0": {"1": "7", "2": 1}}})",
                                 "6/7/0/1"},
                      StrictCase{"FractionalCount", "5",
                                 R"({"5": {"0": {"1": 5, "2": 6, "3": 1, "4": 2.5}}})", "5/5/0/4"},
                      StrictCase{"FlagTwo", "9",
                                 R"({"9": {"0": {"1": 9, "2": 145, "3": 1, "4": 2}}})", "9/9/0/4"},
                      StrictCase{"PaddedKey", "7", R"({"07": {"0": {"1": 7, "2": 1}}})", "7/07"},
                      StrictCase{"WordKey", "11", R"({"x": {"0": {"1": 7, "2": 1}}})", "11/x"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Counts and sizes that drive loops or integer products are bounded; both readers refuse the
// file and name the member and the limit.
struct LimitCase {
    const char* name;
    std::string replaceKey;
    std::string value;
    std::string path;
    std::string problem;
};

class StageLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(StageLimit, BothReadersRejectItNamingMemberAndLimit) {
    const LimitCase& c = GetParam();
    const std::string text = stageText(c.replaceKey, c.value);
    // Lenient converts values but does not relax limits, so path and problem must be the same in
    // both modes.
    for (const StageReadMode mode : {StageReadMode::Lenient, StageReadMode::Strict}) {
        const ReadOutcome r = read(text, mode);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.result.path, c.path);
        EXPECT_EQ(r.result.problem, c.problem);
        EXPECT_TRUE(r.stage.switchers.empty());
    }
}

// The limits are inclusive. For flames, triangles, block columns and block rows a value one past
// the limit stands beside a huge one, so neither a shifted bound nor a check that fails on large
// numbers goes unnoticed. The problem repeats the value that was read, followed by what was
// counted and its range.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageLimit,
    ::testing::Values(
        LimitCase{"TwoBillionFlames", "9",
                  R"({"910": {"0": {"1": 910, "2": 145, "3": 2000000000, "4": 0}}})", "9/910/0/3",
                  "is 2000000000; flames in a fire must be 0 to 32"},
        LimitCase{"OneFlameTooMany", "9",
                  R"({"910": {"0": {"1": 910, "2": 145, "3": 33, "4": 1}}})", "9/910/0/3",
                  "is 33; flames in a fire must be 0 to 32"},
        LimitCase{"NegativeFlames", "9",
                  R"({"910": {"0": {"1": 910, "2": 145, "3": -2147483648, "4": 0}}})", "9/910/0/3",
                  "is -2147483648; flames in a fire must be 0 to 32"},
        LimitCase{"MostTriangles", "5",
                  R"({"911": {"0": {"1": 911, "2": 203.5, "3": 1, "4": 2147483647}}})", "5/911/0/4",
                  "is 2147483647; triangles in a row must be 0 to 15"},
        LimitCase{"OneTriangleTooMany", "5",
                  R"({"911": {"0": {"1": 911, "2": 203.5, "3": 1, "4": 16}}})", "5/911/0/4",
                  "is 16; triangles in a row must be 0 to 15"},
        LimitCase{"BlockColumns", "4",
                  R"({"960": {"0": {"1": 960, "2": 194, "3": 200000000, "4": 1}}})", "4/960/0/3",
                  "is 200000000; block columns must be 0 to 16"},
        LimitCase{"OneBlockColumnTooMany", "4",
                  R"({"960": {"0": {"1": 960, "2": 194, "3": 17, "4": 1}}})", "4/960/0/3",
                  "is 17; block columns must be 0 to 16"},
        LimitCase{"BlockRows", "4",
                  R"({"960": {"0": {"1": 960, "2": 194, "3": 1, "4": 107374183}}})", "4/960/0/4",
                  "is 107374183; block rows must be 0 to 24"},
        LimitCase{"OneBlockRowTooMany", "4",
                  R"({"960": {"0": {"1": 960, "2": 194, "3": 1, "4": 25}}})", "4/960/0/4",
                  "is 25; block rows must be 0 to 24"},
        LimitCase{"GroundWidth", "1", R"({"0": {"1": 0, "2": 1e30, "3": 76}})", "1/0/2",
                  "is 1.00000002e+30; a width or height must be 0 to 100000"},
        LimitCase{"NegativeBarWidth", "2", R"({"900": {"0": {"1": 900, "2": 198, "3": -144}}})",
                  "2/900/0/3", "is -144; a width or height must be 0 to 100000"},
        LimitCase{"ScaffoldHeight", "3",
                  R"({"2088": {"0": {"1": 2088, "2": 142, "3": 64, "4": 100001}}})", "3/2088/0/4",
                  "is 100001; a width or height must be 0 to 100000"},
        LimitCase{"FarPosition", "10", R"({"1700": {"0": {"1": 1700, "2": 1e7}}})", "10/1700/0/2",
                  "is 10000000; a number must be -1000000 to 1000000"},
        LimitCase{"FloatBeyondRange", "12", R"({"1": 1e39, "2": 190, "3": 3})", "12/1",
                  "is inf; a number must be -1000000 to 1000000"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The counterpart to the refusals: each count at its limit passes, as do positions at -1000000 and
// 1000000, a width of 100000 and a height of 0. Strict mode is used because it is the narrower of
// the two.
TEST(StageReader, CountsAndSizesUpToTheirLimitsAreRead) {
    std::string text = stageText("9", R"({"910": {"0": {"1": 910, "2": 145, "3": 32, "4": 0}}})");
    ReadOutcome r = read(text, StageReadMode::Strict);
    ASSERT_TRUE(r.ok) << r.result.describe();
    EXPECT_EQ(r.stage.fires.at(910).at(0).count, 32);

    text = stageText("4", R"({"960": {"0": {"1": -1000000, "2": 1000000, "3": 16, "4": 24}}})");
    r = read(text, StageReadMode::Strict);
    ASSERT_TRUE(r.ok) << r.result.describe();
    EXPECT_EQ(r.stage.blocks.at(960).at(0).columns, 16);
    EXPECT_EQ(r.stage.blocks.at(960).at(0).rows, 24);

    text = stageText("5", R"({"911": {"0": {"1": 911, "2": 203.5, "3": 1, "4": 15}}})");
    r = read(text, StageReadMode::Strict);
    ASSERT_TRUE(r.ok) << r.result.describe();
    EXPECT_EQ(r.stage.triangles.at(911).at(0).count, 15);

    text = stageText("1", R"({"0": {"1": 0, "2": 100000, "3": 0}})");
    ASSERT_TRUE(read(text, StageReadMode::Strict).ok);
}

// Records of one kind with their column keys: `columns` columns from `firstKey`, `step` units
// apart, `perColumn` records in each.
std::string crowdedMatrix(int firstKey, int columns, int step, int perColumn,
                          const std::string& record) {
    std::string text = "{";
    for (int c = 0; c < columns; ++c) {
        // With firstKey 1000 and step 19 the 17th column gets 1000 + 16 * 19 = 1304. The record
        // text is the same everywhere, so only the keys move, not the positions inside the
        // records.
        const int key = firstKey + c * step;
        text += std::string(c == 0 ? "" : ",") + "\"" + std::to_string(key) + "\": {";
        for (int i = 0; i < perColumn; ++i) {
            text += std::string(i == 0 ? "" : ",") + "\"" + std::to_string(i) + "\": " + record;
        }
        text += "}";
    }
    return text + "}";
}

// A sequence (grounds, switchers) of `count` records, keys from `firstKey`, `step` units apart.
std::string crowdedSequence(int firstKey, int count, int step, const std::string& record) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        text += std::string(i == 0 ? "" : ",") + "\"" + std::to_string(firstKey + i * step) +
                "\": " + record;
    }
    return text + "}";
}

struct CrowdingCase {
    const char* name;
    std::string replaceKey;
    std::string value;
    bool ok;
    std::string path;  // of the rejection
    std::string problem;
};

class StageCrowding : public ::testing::TestWithParam<CrowdingCase> {};

// Objects leave the active set one of a kind per window pass: more of a kind within one view's
// width than leave while it scrolls by are refused, whatever their counts.
TEST_P(StageCrowding, AtMostSixteenOfAKindWithinOneViewsWidth) {
    // Both modes must agree here too, since crowding is a limit and not a matter of conversion.
    const CrowdingCase& c = GetParam();
    for (const StageReadMode mode : {StageReadMode::Lenient, StageReadMode::Strict}) {
        const ReadOutcome r = read(stageText(c.replaceKey, c.value), mode);
        EXPECT_EQ(r.ok, c.ok) << r.result.describe();
        if (!c.ok) {
            EXPECT_EQ(r.result.path, c.path);
            EXPECT_EQ(r.result.problem, c.problem);
            EXPECT_TRUE(r.stage.fires.empty() && r.stage.grounds.empty());
        }
    }
}

// Each value is within its own limit, with 32 flames being the most allowed, so a refusal can only
// come from crowding. All copies have x 1000, and yet widely spaced columns are accepted: the
// distance is measured between column keys.
const char* kFire = R"({"1": 1000, "2": 145, "3": 32, "4": 1})";
const char* kGround = R"({"1": 0, "2": 20, "3": 76})";

INSTANTIATE_TEST_SUITE_P(
    Cases, StageCrowding,
    ::testing::Values(
        CrowdingCase{"SixteenFiresInOneColumn", "9", crowdedMatrix(1000, 1, 0, 16, kFire), true, "",
                     ""},
        CrowdingCase{"SeventeenFiresInOneColumn", "9", crowdedMatrix(1000, 1, 0, 17, kFire), false,
                     "9/1000",
                     "brings 17 fires within 320 units (keys 1000 to 1000); at most 16 of a kind "
                     "may lie within one view's width"},
        CrowdingCase{"SeventeenColumnsWithinTheView", "9", crowdedMatrix(1000, 17, 19, 1, kFire),
                     false, "9/1304",
                     "brings 17 fires within 320 units (keys 1000 to 1304); at most 16 of a kind "
                     "may lie within one view's width"},
        CrowdingCase{"SeventeenColumnsSpreadOverMoreThanTheView", "9",
                     crowdedMatrix(1000, 17, 20, 1, kFire), true, "", ""},
        // 5,000 fires of 32 flames, as close as they may be: 16 in every 320 units.
        CrowdingCase{"FiveThousandFiresSpreadOut", "9", crowdedMatrix(-900000, 5000, 20, 1, kFire),
                     true, "", ""},
        CrowdingCase{"FiveThousandFiresInOnePlace", "9", crowdedMatrix(1000, 50, 1, 100, kFire),
                     false, "9/1000",
                     "brings 100 fires within 320 units (keys 1000 to 1000); at most 16 of a kind "
                     "may lie within one view's width"},
        CrowdingCase{"SeventeenGrounds", "1", crowdedSequence(0, 17, 1, kGround), false, "1/16",
                     "brings 17 grounds within 320 units (keys 0 to 16); at most 16 of a kind may "
                     "lie within one view's width"},
        CrowdingCase{
            "KeysAtBothEndsOfTheIntRange", "6",
            R"({"-2147483648": {"0": {"1": 1, "2": 1}}, "2147483647": {"0": {"1": 1, "2": 1}}})",
            true, "", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The game's reader converts text to numbers; text beyond every range is refused all the same.
TEST(StageReader, TextNumbersBeyondTheLimitsAreRefusedByTheGamesReader) {
    struct TextCase {
        std::string replaceKey;
        std::string value;
        std::string path;
        std::string problem;
    };
    // A string that is too large ends at the edge of its type: "99999999999" becomes the largest
    // int, 2147483647, and "1e999" becomes infinity. Both still lie outside the limits, so the
    // range check after the conversion refuses them, and the problem shows the converted value
    // instead of the text.
    const TextCase cases[] = {
        {"9", R"({"910": {"0": {"1": 910, "2": 145, "3": "99999999999", "4": 0}}})", "9/910/0/3",
         "is 2147483647; flames in a fire must be 0 to 32"},
        {"2", R"({"900": {"0": {"1": 900, "2": 198, "3": "1e999"}}})", "2/900/0/3",
         "is inf; a width or height must be 0 to 100000"},
        {"6", R"({"7": {"0": {"1": "-1e999", "2": 1}}})", "6/7/0/1",
         "is -inf; a number must be -1000000 to 1000000"},
    };
    for (const TextCase& c : cases) {
        const ReadOutcome r = read(stageText(c.replaceKey, c.value));
        EXPECT_FALSE(r.ok) << c.value;
        EXPECT_EQ(r.result.path, c.path);
        EXPECT_EQ(r.result.problem, c.problem);
    }
}

// From text: a JSON error is named with its reason and byte, and leaves the stage empty.
TEST(StageReader, TextThatIsNotAStageObjectIsRefusedWithTheJsonProblem) {
    struct TextCase {
        std::string text;
        std::string problem;
    };
    // Bytes are counted from 0: in the first text byte 8 is the closing brace, where a member name
    // has to follow the comma. The nested text is well formed, so only its depth of 1000 against
    // the limit of 256 can refuse it.
    const TextCase cases[] = {
        {R"({"0": 1,})", "JSON error at byte 8: missing a member name"},
        {"[1, 2]", "JSON root is an array, not an object"},
        {"12", "JSON root is a number"},
        {std::string(1000, '[') + std::string(1000, ']'), "JSON nested deeper than 256 levels"},
    };
    for (const TextCase& c : cases) {
        // The store is filled beforehand to show what a failed read clears. The ground must go,
        // while the stage number 3 and the best record of 77 belong to the caller and must stay.
        ObjectsData stage(3);
        stage.bestRecord.positionX = 77;
        DataHandler::insert(stage, GroundData(), 5);
        StageReadResult result;
        // The refusals are expected, so the log is silenced around the call alone. The check in
        // between does not end the test on failure, which means the log is switched back on in
        // either case.
        setLogQuiet(true);
        EXPECT_FALSE(StageReader::readStageText(c.text, stage, StageReadMode::Lenient, result));
        setLogQuiet(false);
        EXPECT_FALSE(result.ok);
        // The problem concerns the text as a whole, so the description has no member path in front
        // of it.
        EXPECT_EQ(result.describe(), c.problem);
        EXPECT_TRUE(stage.grounds.empty());
        EXPECT_EQ(stage.stageId, 3);
        EXPECT_EQ(stage.bestRecord.positionX, 77);
    }
    ObjectsData stage;
    StageReadResult result;
    ASSERT_TRUE(StageReader::readStageText(stageText(), stage, StageReadMode::Strict, result))
        << result.describe();
    EXPECT_EQ(stage.switchers.size(), 1u);
}

TEST(StageReader, StrangeMemberNamesAreQuotedAndCutInTheMessage) {
    // The name is 1 MiB long and ends in a control character, written as a JSON escape. It is not
    // a number, so Strict refuses it, and the message that quotes it must still stay short and
    // printable.
    const std::string hugeName(1u << 20, 'k');
    const ReadOutcome r =
        read(stageText("11", "{\"" + hugeName + "\\u0001\": []}"), StageReadMode::Strict);
    EXPECT_FALSE(r.ok);
    const std::string said = r.result.describe();
    EXPECT_LT(said.size(), 120u);
    EXPECT_EQ(said.find('\x01'), std::string::npos) << said;
    EXPECT_NE(said.find("bytes)"), std::string::npos) << said;
}

TEST(StageReader, WritingAndReadingBackKeepsEveryCarriedField) {
    ObjectsData stage(4);
    GroundData ground;
    ground.position = Point2D(500.0f, 42.0f);  // y is not carried: it comes back as 118
    ground.size = Size2D(300.0f, 76.0f);
    DataHandler::insert(stage, ground, 500);
    BarData bar;
    bar.position = Point2D(610.5f, 250.0f);
    // The height of 33 is not carried: the bar comes back with the fixed height of 20.
    bar.size = Size2D(144.0f, 33.0f);
    DataHandler::insert(stage, bar, 610, 1);
    ScaffoldData scaffold;
    scaffold.position = Point2D(700.0f, 194.0f);
    scaffold.size = Size2D(38.0f, 52.0f);
    DataHandler::insert(stage, scaffold, 700, 0);
    BlockData block;
    block.position = Point2D(800.0f, 194.0f);
    block.columns = 3;
    block.rows = 2;
    DataHandler::insert(stage, block, 800, 0);
    TriangleData tri;
    tri.position = Point2D(900.0f, 203.5f);
    tri.isUpright = false;
    tri.count = 3;
    DataHandler::insert(stage, tri, 900, 0);
    GhostData ghost;
    ghost.position = Point2D(1000.0f, 300.0f);
    ghost.type = 1;
    DataHandler::insert(stage, ghost, 1000, 0);
    FireData fire;
    fire.position = Point2D(1100.0f, 145.0f);
    fire.count = 3;
    fire.isMoving = true;
    DataHandler::insert(stage, fire, 1100, 0);
    MissileData missile;
    missile.position = Point2D(1200.0f, 260.0f);
    DataHandler::insert(stage, missile, 1200, 0);
    SpringData spring;
    spring.position = Point2D(1300.0f, 205.25f);
    spring.isExpanded = true;  // run-time: comes back false
    DataHandler::insert(stage, spring, 1300, 0);
    stage.goal.position = Point2D(2000.0f, 190.0f);
    stage.goal.param = 12;
    SwitcherData border;
    // This is the only switcher, and none stands at 0: the reader accepts a stage without a start
    // switcher even in Strict mode.
    border.positionX = 1500.0f;
    border.actionType = 2;
    border.backgroundType = 4;
    border.entrancePosition = Point2D(1.0f, 194.0f);  // x is not carried
    border.exitPosition = Point2D(2.0f, 210.0f);
    border.groundKey = 500;
    DataHandler::insert(stage, border, 1500);

    VariantMap written;
    DataHandler::convertObjectsDataToMap(stage, written);
    EXPECT_EQ(written.at("0").getType(), VariantValue::Type::INTEGER);
    // The flag isUpright is written as the number 0 and not as a boolean. Comparing with
    // VariantValue(0) pins the stored form, which a check through a conversion to bool would not.
    EXPECT_EQ(written.at("5").asValueMap().at("900").asValueMap().at("0").asValueMap().at("3"),
              VariantValue(0));
    ObjectsData back;
    StageReadResult result;
    // Reading in Strict mode also tests the writer, which must produce only keys and values that
    // need no conversion.
    ASSERT_TRUE(DataHandler::convertMapToObjectsData(written, back, StageReadMode::Strict, result))
        << result.describe();
    EXPECT_EQ(back.stageId, 4);
    EXPECT_EQ(back.grounds.at(500).position, Point2D(500.0f, 118.0f));
    EXPECT_EQ(back.grounds.at(500).size, ground.size);
    EXPECT_EQ(back.bars.at(610).at(1).position, bar.position);
    EXPECT_EQ(back.bars.at(610).at(1).size, Size2D(144.0f, 20.0f));
    EXPECT_EQ(back.scaffolds.at(700).at(0).size, scaffold.size);
    EXPECT_EQ(back.blocks.at(800).at(0).columns, 3);
    EXPECT_EQ(back.blocks.at(800).at(0).rows, 2);
    EXPECT_FALSE(back.triangles.at(900).at(0).isUpright);
    EXPECT_EQ(back.triangles.at(900).at(0).count, 3);
    EXPECT_EQ(back.ghosts.at(1000).at(0).type, 1);
    EXPECT_GT(back.ghosts.at(1000).at(0).currentX, 1000.0f);  // initial state applied
    EXPECT_TRUE(back.fires.at(1100).at(0).isMoving);
    EXPECT_FLOAT_EQ(back.fires.at(1100).at(0).velocityY, 105.0f);
    EXPECT_EQ(back.missiles.at(1200).at(0).position, missile.position);
    EXPECT_FALSE(back.springs.at(1300).at(0).isExpanded);
    EXPECT_EQ(back.goal.position, stage.goal.position);
    EXPECT_EQ(back.goal.param, 12);
    const SwitcherData& s = back.switchers.at(1500);
    EXPECT_EQ(s.actionType, 2);
    EXPECT_EQ(s.backgroundType, 4);
    // The x values 1 and 2 set above are replaced by 1500 - 53 and 1500 + 53, while y comes back
    // as it was written.
    EXPECT_EQ(s.entrancePosition, Point2D(1447.0f, 194.0f));
    EXPECT_EQ(s.exitPosition, Point2D(1553.0f, 210.0f));
    EXPECT_EQ(s.groundKey, 500);
}

// A pipe is converted by itself and not as part of a stage, with words such as position_x as
// member names instead of numbers. A missing member makes the conversion return false, as the
// erased direction shows.
TEST(StageReader, PipesHaveTheirOwnNamedForm) {
    PipeData pipe;
    pipe.position = Point2D(3.5f, 4.0f);
    pipe.direction = 2;
    const VariantMap written = DataHandler::convertDataToMap(pipe);
    EXPECT_EQ(written.count("position_x"), 1u);
    PipeData back;
    ASSERT_TRUE(DataHandler::convertMapToData(written, back));
    EXPECT_EQ(back.position, pipe.position);
    EXPECT_EQ(back.direction, 2);
    VariantMap missing = written;
    missing.erase("direction");
    EXPECT_FALSE(DataHandler::convertMapToData(missing, back));
}

}  // namespace
