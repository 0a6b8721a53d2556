// Each stored replay clears its stage in its mode through plovantis-sim, the same program a
// person would use to watch it: on displays of 60 and 120 Hz whose frame times vary by 10 %,
// in each of ten seeded runs (the checker's proof makes a hundred at four rates).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "Classes/Game/Manager/TouchScript.h"

namespace {

struct Case {
    int stage;
    int mode;
    int hz;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "stage " << c.stage << " mode " << c.mode << " at " << c.hz << " Hz";
}

std::string runSim(const Case& c, int seed) {
    const std::string command =
        std::string(PLOVANTIS_SIM) + " --file " + PLOVANTIS_SOURCE_STAGES + "/STAGE_" +
        std::to_string(c.stage) + ".txt --mode " + std::to_string(c.mode) + " --display-hz " +
        std::to_string(c.hz) + " --jitter 0.1 --seed " + std::to_string(seed) + " --touches " +
        PLOVANTIS_SOURCE_STAGES + "/replays/" + TouchScript::replayFileName(c.stage, c.mode);
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 512> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) {
        out += buffer.data();
    }
    return out;
}

class StoredReplay : public ::testing::TestWithParam<Case> {};

TEST_P(StoredReplay, ClearsItsStageOnAJitteredDisplay) {
    for (int seed = 1; seed <= 10; ++seed) {
        const std::string out = runSim(GetParam(), seed);
        EXPECT_NE(out.find("\"outcome\":\"cleared\""), std::string::npos)
            << "seed " << seed << ": " << out;
    }
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (int stage = 1; stage <= 8; ++stage) {
        for (int mode : {0, 1}) {
            for (int hz : {60, 120}) {
                cases.push_back({stage, mode, hz});
            }
        }
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& c) {
    return "Stage" + std::to_string(c.param.stage) + "Mode" + std::to_string(c.param.mode) + "At" +
           std::to_string(c.param.hz);
}

INSTANTIATE_TEST_SUITE_P(Replays, StoredReplay, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
