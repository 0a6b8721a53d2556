// The strict reading and the layout rules reject each kind of bad stage with a message that
// names the stage and the object.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tools/stagecheck/StageFile.h"
#include "tools/stagecheck/StageRules.h"

namespace {

// A small stage that keeps every rule: an opening, one border at 1000 on ground 700, a goal.
std::string stageText(const std::string& grounds, const std::string& switchers,
                      const std::string& goal, const std::string& ghosts = "{}") {
    // The arguments are pasted in as they are, so each must be a JSON object of its own: grounds
    // become member 1, ghosts 8, the goal 12 and the switchers 13. Member 0 is the same 9 that the
    // test passes to StageFile::load.
    return "{\"0\": 9, \"1\": " + grounds +
           ", \"2\": {}, \"3\": {}, \"4\": {}, \"5\": {}, \"6\": {}, \"7\": {}, \"8\": " + ghosts +
           ", \"9\": {}, \"10\": {}, \"11\": {}, \"12\": " + goal + ", \"13\": " + switchers + "}";
}
// Member 1 is the start and member 2 the length, so the grounds cover 0 to 600 and 700 to 1900.
// Each key has to repeat its start, which one of the cases breaks.
const std::string kGrounds =
    "{\"0\": {\"1\": 0, \"2\": 600, \"3\": 76}, \"700\": {\"1\": 700, \"2\": 1200, \"3\": 76}}";
// The entry at 0 is the opening, marked by a true member 2. The border at 1000 names its ground by
// key in member 9, here the one from 700 to 1900.
const std::string kSwitchers =
    "{\"0\": {\"1\": 0, \"2\": true, \"3\": 0, \"4\": 0, \"6\": 0, \"8\": 0, \"9\": 0},"
    " \"1000\": {\"1\": 1000, \"2\": false, \"3\": 1, \"4\": 2, \"6\": 194, \"8\": 194, \"9\": "
    "700}}";
const std::string kGoal = "{\"1\": 1700, \"2\": 190, \"3\": -1}";

struct Case {
    const char* what;
    std::string text;
    const char* expected;  // part of the message; empty: the stage is accepted
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// gtest accepts only letters, digits and underscores in these names, so "pipe in the air" becomes
// "pipe_in_the_air". The names must also be unique, so two descriptions may not differ in
// punctuation alone.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* p = info.param.what; *p != '\0'; ++p) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        name += std::isalnum(static_cast<unsigned char>(*p)) != 0 ? *p : '_';
    }
    return name;
}

class StageRulesCase : public ::testing::TestWithParam<Case> {
  protected:
    // Cases run as parallel processes: each writes its stage into a folder of its own.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("plovantis-stagecheck-rules-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_P(StageRulesCase, JudgesTheStage) {
    // Messages begin with the file's name, so this name and the prefix expected below have to
    // change together.
    const std::filesystem::path path = folder_ / "plovantis-stagecheck-rules-STAGE_9.txt";
    std::ofstream(path) << GetParam().text;
    StageFile stage;
    std::string error;
    // The rules run only on a stage that loaded, so error holds the message of whichever step
    // refused it.
    const bool ok =
        StageFile::load(path.string(), 9, stage, error) && StageRules::check(stage, error);
    std::filesystem::remove(path);
    if (std::string(GetParam().expected).empty()) {
        EXPECT_TRUE(ok) << error;
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
        EXPECT_EQ(error.rfind("plovantis-stagecheck-rules-STAGE_9.txt: ", 0), 0u) << error;
    }
}

// Expected texts are matched as parts of the message, so rewording a message in the checker can
// fail a case here. The numbers sit close to what each rule forbids: the second ghost is 0.5 and
// 0.2 units from the first, a border at 400 is nearer than 450 to the opening at 0, and the ending
// case leaves a pit from 700 + 800 = 1500 to 1600, before the goal at 1700.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageRulesCase,
    ::testing::Values(
        Case{"good", stageText(kGrounds, kSwitchers, kGoal), ""},
        Case{"missing member", stageText("{\"0\": {\"1\": 0, \"2\": 600}}", kSwitchers, kGoal),
             "1/0/3 is missing"},
        Case{"string for a number",
             stageText("{\"0\": {\"1\": 0, \"2\": \"600\", \"3\": 76}}", kSwitchers, kGoal),
             "1/0/2"},
        Case{"key is not x",
             stageText("{\"0\": {\"1\": 0, \"2\": 600, \"3\": 76}, \"701\": {\"1\": 700, \"2\": "
                       "1200, \"3\": 76}}",
                       kSwitchers, kGoal),
             "ground 701"},
        Case{"same position",
             stageText(kGrounds, kSwitchers, kGoal,
                       "{\"900\": {\"0\": {\"1\": 900, \"2\": 300, \"3\": 0}, \"1\": {\"1\": "
                       "900.5, \"2\": 300.2, \"3\": 0}}}"),
             "ghost at column 900 index 1"},
        Case{"groundKey names no ground",
             stageText(kGrounds,
                       "{\"0\": {\"1\": 0, \"2\": true, \"3\": 0, \"4\": 0, \"6\": 0, \"8\": 0, "
                       "\"9\": 0}, \"1000\": {\"1\": 1000, \"2\": false, \"3\": 1, \"4\": 2, "
                       "\"6\": 194, \"8\": 194, \"9\": 650}}",
                       kGoal),
             "groundKey 650 names no ground"},
        Case{"pipe in the air",
             stageText(kGrounds,
                       "{\"0\": {\"1\": 0, \"2\": true, \"3\": 0, \"4\": 0, \"6\": 0, \"8\": 0, "
                       "\"9\": 0}, \"1000\": {\"1\": 1000, \"2\": false, \"3\": 1, \"4\": 2, "
                       "\"6\": 194, \"8\": 230, \"9\": 700}}",
                       kGoal),
             "exit pipe"},
        Case{"borders too close",
             stageText(kGrounds,
                       "{\"0\": {\"1\": 0, \"2\": true, \"3\": 0, \"4\": 0, \"6\": 0, \"8\": 0, "
                       "\"9\": 0}, \"400\": {\"1\": 400, \"2\": false, \"3\": 1, \"4\": 2, \"6\": "
                       "194, \"8\": 194, \"9\": 0}}",
                       kGoal),
             "at least 450 apart"},
        Case{"pit under the switching approach",
             stageText("{\"0\": {\"1\": 0, \"2\": 600, \"3\": 76}, \"800\": {\"1\": 800, \"2\": "
                       "1100, \"3\": 76}}",
                       "{\"0\": {\"1\": 0, \"2\": true, \"3\": 0, \"4\": 0, \"6\": 0, \"8\": 0, "
                       "\"9\": 0}, \"1000\": {\"1\": 1000, \"2\": false, \"3\": 1, \"4\": 2, "
                       "\"6\": 194, \"8\": 194, \"9\": 800}}",
                       kGoal),
             "approach of its switching movie"},
        Case{"pit under the ending approach",
             stageText("{\"0\": {\"1\": 0, \"2\": 600, \"3\": 76}, \"700\": {\"1\": 700, \"2\": "
                       "800, \"3\": 76}, \"1600\": {\"1\": 1600, \"2\": 300, \"3\": 76}}",
                       kSwitchers, kGoal),
             "ending movie"},
        Case{"goal in the air",
             stageText(kGrounds, kSwitchers, "{\"1\": 1700, \"2\": 250, \"3\": -1}"),
             "does not stand on ground"},
        Case{"no opening",
             stageText(kGrounds,
                       "{\"0\": {\"1\": 0, \"2\": false, \"3\": 0, \"4\": 0, \"6\": 0, \"8\": 0, "
                       "\"9\": 0}}",
                       kGoal),
             "opening"}),
    caseName);

}  // namespace
