// Each stored replay clears its stage in its mode at 60 and at 120 Hz through plovantis-sim,
// the same program a person would use to watch it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

namespace {

struct Case {
    int stage;
    int mode;
    const char* dt;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "stage " << c.stage << " mode " << c.mode << " dt " << c.dt;
}

std::string runSim(const Case& c) {
    const std::string command =
        std::string(PLOVANTIS_SIM) + " --file " + PLOVANTIS_SOURCE_STAGES + "/STAGE_" +
        std::to_string(c.stage) + ".txt --mode " + std::to_string(c.mode) + " --dt " + c.dt +
        " --touches " + PLOVANTIS_SOURCE_STAGES + "/replays/STAGE_" + std::to_string(c.stage) +
        "_mode" + std::to_string(c.mode) + ".touches";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 512> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) {
        out += buffer.data();
    }
    return out;
}

class StoredReplay : public ::testing::TestWithParam<Case> {};

TEST_P(StoredReplay, ClearsItsStage) {
    const std::string out = runSim(GetParam());
    EXPECT_NE(out.find("\"outcome\":\"cleared\""), std::string::npos) << out;
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (int stage = 1; stage <= 8; ++stage) {
        for (int mode : {0, 1}) {
            cases.push_back({stage, mode, "0.016666666666666666"});
            cases.push_back({stage, mode, "0.008333333333333333"});
        }
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Case>& c) {
    return "Stage" + std::to_string(c.param.stage) + "Mode" + std::to_string(c.param.mode) +
           (c.param.dt[3] == '1' ? "At60" : "At120");
}

INSTANTIATE_TEST_SUITE_P(Replays, StoredReplay, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
