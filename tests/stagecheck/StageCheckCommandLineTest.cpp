// plovantis-stagecheck as a person runs it: every line of --json is JSON (a clearance to nothing
// is null, not "inf"), and options that mean nothing in the check asked for are refused with
// the usage instead of being ignored.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Base/TemporaryFolder.h"
#include "tools/stagecheck/RobustProof.h"

namespace {

struct Outcome {
    int status = -1;  // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

Outcome runStageCheck(const std::vector<std::string>& args) {
    const TemporaryFolder folder("plovantis-stagecheck-cli");
    const std::string errPath = (folder.path() / "stderr.txt").string();
    std::string command = PLOVANTIS_STAGECHECK;
    for (const std::string& arg : args) {
        command += " '" + arg + "'";
    }
    command += " 2>'" + errPath + "'";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return outcome;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        outcome.out += buffer.data();
    }
    const int wait = pclose(pipe);
    outcome.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    std::ifstream err(errPath);
    std::ostringstream text;
    text << err.rdbuf();
    outcome.err = text.str();
    return outcome;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// ---------------------------------------------------------------- JSON

constexpr float kNothingNear = std::numeric_limits<float>::infinity();

struct ClearanceCase {
    const char* name;
    float hazards;
    float walls;
};

void PrintTo(const ClearanceCase& c, std::ostream* os) {
    *os << c.name;
}

class ClearanceJson : public ::testing::TestWithParam<ClearanceCase> {};

// A clearance is a number, or null when nothing of that kind came near (the measure is then
// infinite, which JSON cannot hold).
TEST_P(ClearanceJson, IsANumberOrNull) {
    const ClearanceCase& c = GetParam();
    RobustReport report;
    report.stage = 1;
    RateReport rate;
    rate.hazards = c.hazards;
    rate.walls = c.walls;
    report.rates = {rate, rate};
    const std::string json = report.toJson();
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    ASSERT_FALSE(doc.HasParseError()) << json;
    ASSERT_EQ(doc["rates"].Size(), 2u) << json;
    const auto expect = [&](const char* member, float value) {
        const rapidjson::Value& v = doc["rates"][1][member];
        if (std::isinf(value)) {
            EXPECT_TRUE(v.IsNull()) << member << " in " << json;
        } else {
            ASSERT_TRUE(v.IsNumber()) << member << " in " << json;
            EXPECT_NEAR(v.GetDouble(), value, 0.005) << member << " in " << json;
        }
    };
    expect("hazardClearance", c.hazards);
    expect("wallClearance", c.walls);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ClearanceJson,
    ::testing::Values(ClearanceCase{"BothNear", 0.25f, 12.5f},
                      ClearanceCase{"NoHazard", kNothingNear, 22.14f},
                      ClearanceCase{"NoWall", 0.0f, kNothingNear},
                      ClearanceCase{"NothingNear", kNothingNear, kNothingNear}),
    [](const ::testing::TestParamInfo<ClearanceCase>& c) { return c.param.name; });

// Each line a whole JSON object, for the robust check and the quick proofs. Stage 1 has no
// hazards, so its hazard clearance is the null case. One jittered run proves nothing (the
// interval of 1 clear in 1 run reaches down to 21 %), so the robust check says so in its lines
// and its exit status.
TEST(StageCheckJson, EveryLineParses) {
    struct Command {
        std::vector<std::string> args;
        bool robust;  // the robust check's reports, with clearances; else the quick proofs
        int status;
    };
    const Command commands[] = {
        {{"--stage", "1", "--json", "--display-hz", "60,120", "--seeds", "1", "--no-windows",
          "--sweep-hz", "59.5:60.5"},
         true,
         1},
        {{"--stage", "1", "--mode", "0", "--fixed", "--hz", "60", "--json", "--no-windows"},
         false,
         0}};
    for (const Command& command : commands) {
        const Outcome run = runStageCheck(command.args);
        ASSERT_EQ(run.status, command.status) << run.out << run.err;
        const std::vector<std::string> all = lines(run.out);
        ASSERT_EQ(all.size(), command.robust ? 2u : 1u) << run.out << run.err;
        for (const std::string& line : all) {
            rapidjson::Document doc;
            doc.Parse(line.c_str());
            ASSERT_FALSE(doc.HasParseError()) << "not JSON: " << line;
            ASSERT_TRUE(doc.IsObject()) << line;
            if (command.robust) {
                ASSERT_TRUE(doc.HasMember("rates") && doc["rates"].Size() == 2) << line;
                const rapidjson::Value& rate = doc["rates"][1];
                EXPECT_TRUE(rate["hazardClearance"].IsNull()) << line;
                EXPECT_TRUE(rate["wallClearance"].IsNumber()) << line;
                EXPECT_EQ(rate["runs"].GetInt(), 1) << line;
                EXPECT_FALSE(rate["proven"].GetBool()) << line;
                EXPECT_NEAR(rate["lower95"].GetDouble(), 0.2065, 0.0001) << line;
                // 59.5, 59.94, 60 and 60.5 Hz, each clears.
                ASSERT_TRUE(doc.HasMember("sweep")) << line;
                EXPECT_EQ(doc["sweep"]["rates"].GetInt(), 4) << line;
                EXPECT_EQ(doc["sweep"]["failures"].Size(), 0u) << line;
            }
        }
    }
}

// A replay that loses at one constant rate: stage 7 Extreme as it was stored before its fifth
// and sixth presses moved; at 123.5 Hz the run is lost after them (x 4744, 53 % of the course),
// at the rates around it not. The checker names that rate and fails.
TEST(StageCheckSweep, NamesTheConstantRateAReplayLosesAt) {
    const TemporaryFolder folder("plovantis-stagecheck-sweep");
    std::filesystem::create_directories(folder.path() / "replays");
    std::filesystem::copy_file(std::string(PLOVANTIS_SOURCE_STAGES) + "/STAGE_7.txt",
                               folder.path() / "STAGE_7.txt");
    std::filesystem::copy_file(std::string(PLOVANTIS_FIXTURES) + "/STAGE_7_mode1_late.touches",
                               folder.path() / "replays" / "STAGE_7_mode1.touches");
    const Outcome run = runStageCheck({"--file", (folder.path() / "STAGE_7.txt").string(), "--mode",
                                       "1", "--json", "--display-hz", "60", "--seeds", "1",
                                       "--no-windows", "--sweep-hz", "122.5:124.5"});
    EXPECT_EQ(run.status, 1) << run.err;
    rapidjson::Document doc;
    doc.Parse(run.out.c_str());
    ASSERT_FALSE(doc.HasParseError()) << run.out << run.err;
    ASSERT_TRUE(doc.HasMember("sweep")) << run.out;
    EXPECT_EQ(doc["sweep"]["rates"].GetInt(), 5) << run.out;
    const rapidjson::Value& failures = doc["sweep"]["failures"];
    ASSERT_EQ(failures.Size(), 1u) << run.out;
    EXPECT_EQ(failures[0].GetDouble(), 123.5) << run.out;
}

// ---------------------------------------------------------------- options that do not apply

struct Refusal {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class RefusedOptions : public ::testing::TestWithParam<Refusal> {};

// Refused before any stage is read: exit status 2, the usage, then one line naming the option.
TEST_P(RefusedOptions, ShowTheUsageAndNameTheOption) {
    std::vector<std::string> args = {"--stage", "1", "--mode", "0"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Outcome run = runStageCheck(args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("usage: plovantis-stagecheck", 0), 0u) << run.err;
    const std::string last = "plovantis-stagecheck: " + std::string(GetParam().message) + "\n";
    ASSERT_GE(run.err.size(), last.size()) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - last.size()), last) << run.err;
}

const Refusal kRefusals[] = {
    {"HzWithoutFixed",
     {"--hz", "60"},
     "--hz applies to --fixed only (the robust check takes --display-hz)"},
    {"DisplayHzWithFixed",
     {"--fixed", "--display-hz", "60"},
     "--display-hz does not apply to --fixed (the quick proofs)"},
    {"SeedsWithFixed",
     {"--seeds", "5", "--fixed"},
     "--seeds does not apply to --fixed (the quick proofs)"},
    {"JitterWithFixed",
     {"--fixed", "--jitter", "0.1"},
     "--jitter does not apply to --fixed (the quick proofs)"},
    {"WindowSeedsWithFixed",
     {"--fixed", "--window-seeds", "5"},
     "--window-seeds does not apply to --fixed (the quick proofs)"},
    {"MarkdownWithFixed",
     {"--fixed", "--markdown"},
     "--markdown does not apply to --fixed (the quick proofs)"},
    {"WriteReplaysWithFixed",
     {"--fixed", "--write-replays"},
     "--write-replays does not apply to --fixed (the quick proofs)"},
    {"PicturesWithFixed",
     {"--fixed", "--pictures", "pictures"},
     "--pictures does not apply to --fixed (the quick proofs)"},
    {"JsonAndMarkdown",
     {"--json", "--markdown"},
     "--json and --markdown are two forms of the same table: give one"},
    {"WindowsAndNoWindows",
     {"--windows", "--no-windows"},
     "--windows and --no-windows contradict each other"},
    {"WindowSeedsWithoutWindows",
     {"--no-windows", "--window-seeds", "5"},
     "--window-seeds sets the window measures, which --no-windows leaves out"},
    {"SweepWithFixed",
     {"--fixed", "--sweep-hz", "50:60"},
     "--sweep-hz does not apply to --fixed (the quick proofs)"},
    {"SweepAndNoSweep",
     {"--sweep-hz", "50:60", "--no-sweep"},
     "--sweep-hz and --no-sweep contradict each other"},
    {"UnknownOption", {"--bogus"}, "unknown option --bogus"},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, RefusedOptions, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& c) { return c.param.name; });

}  // namespace
