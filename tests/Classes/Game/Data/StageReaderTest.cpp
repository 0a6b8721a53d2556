#include <gtest/gtest.h>

#include <string>

#include "Classes/Common/JSONUtils.h"
#include "Classes/Game/Data/DataHandler.h"

namespace {

// The smallest stage the reader accepts, with room for one member to be replaced.
std::string stageText(const std::string& replaceKey = "", const std::string& value = "") {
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
        if (key == replaceKey && value.empty()) {
            continue;  // drop the member
        }
        if (text.size() > 1) {
            text += ",";
        }
        text += "\"" + key + "\":" + (key == replaceKey ? value : members[k]);
    }
    return text + "}";
}

struct ReadOutcome {
    bool ok;
    ObjectsData stage;
    StageReadResult result;
};

ReadOutcome read(const std::string& text, StageReadMode mode = StageReadMode::Lenient) {
    ReadOutcome out{false, ObjectsData(5), {}};
    const VariantValue value = JSONUtils::getInstance()->valueFromString(text);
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
    const ReadOutcome r = read(stageText("1", R"({"500": {"1": 500, "2": 300, "3": 76, "4": 9}})"));
    ASSERT_TRUE(r.ok);
    const GroundData& g = r.stage.grounds.at(500);
    EXPECT_EQ(g.position, Point2D(500.0f, 118.0f));
    EXPECT_EQ(g.size, Size2D(300.0f, 76.0f));
}

TEST(StageReader, ForcedFieldsOfBarsSpringsAndSwitchers) {
    std::string text = stageText("2", R"({"10": {"0": {"1": 10, "2": 250, "3": 144, "4": 99}}})");
    ReadOutcome r = read(text);
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(r.stage.bars.at(10).at(0).size.height, 20.0f);

    r = read(stageText("13", R"({"1000": {"1": 1000, "2": 0, "3": 2, "4": 3, "5": 1, "6": 130,
                                          "7": 1, "8": 150, "9": 900}})"));
    ASSERT_TRUE(r.ok);
    const SwitcherData& s = r.stage.switchers.at(1000);
    EXPECT_EQ(s.entrancePosition, Point2D(947.0f, 130.0f));
    EXPECT_EQ(s.exitPosition, Point2D(1053.0f, 150.0f));
    EXPECT_EQ(s.groundKey, 900);
    EXPECT_FALSE(s.isStart);
}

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

INSTANTIATE_TEST_SUITE_P(Cases, TriangleFlag,
                         ::testing::Values(FlagCase{"0", false}, FlagCase{"1", true},
                                           FlagCase{"true", true}, FlagCase{"false", false},
                                           FlagCase{"\"false\"", false}, FlagCase{"\"no\"", true},
                                           FlagCase{"0.0", false}));

TEST(StageReader, NumbersMayComeAsStringsOrFlags) {
    const ReadOutcome r = read(stageText("6", R"({"7": {"0": {"1": "12.5", "2": true}}})"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.stage.spikes.at(7).at(0).position, Point2D(12.5f, 1.0f));
}

TEST(StageReader, KeysThatReadAsTheSameNumberKeepOneRecord) {
    const ReadOutcome r =
        read(stageText("7", R"({"7": {"0": {"1": 7, "2": 1}}, "07": {"0": {"1": 8, "2": 1}}})"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.stage.bombs.size(), 1u);
    EXPECT_EQ(r.stage.bombs.at(7).size(), 1u);
}

TEST(StageReader, RingGhostsArriveWithTheirRing) {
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
    EXPECT_TRUE(r.stage.switchers.empty());
    EXPECT_FALSE(DataHandler::isGoalActive(r.stage.goal));
    EXPECT_EQ(r.stage.stageId, 5);  // the stage number the store was made for
}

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
    EXPECT_TRUE(read(text).ok);
    const ReadOutcome strict = read(text, StageReadMode::Strict);
    EXPECT_FALSE(strict.ok);
    EXPECT_EQ(strict.result.path, c.path) << strict.result.describe();
}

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

TEST(StageReader, WritingAndReadingBackKeepsEveryCarriedField) {
    ObjectsData stage(4);
    GroundData ground;
    ground.position = Point2D(500.0f, 42.0f);  // y is not carried: it comes back as 118
    ground.size = Size2D(300.0f, 76.0f);
    DataHandler::insert(stage, ground, 500);
    BarData bar;
    bar.position = Point2D(610.5f, 250.0f);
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
    EXPECT_EQ(written.at("5").asValueMap().at("900").asValueMap().at("0").asValueMap().at("3"),
              VariantValue(0));
    ObjectsData back;
    StageReadResult result;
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
    EXPECT_EQ(s.entrancePosition, Point2D(1447.0f, 194.0f));
    EXPECT_EQ(s.exitPosition, Point2D(1553.0f, 210.0f));
    EXPECT_EQ(s.groundKey, 500);
}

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
