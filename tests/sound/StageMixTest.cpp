// The game's whole mix over a stage, measured: plovantis plays stage 1 headless by its stored
// replay with --audio-out (SDL_mixer on SDL's disk driver, the mix recorded and paced by the
// virtual clock), every effect of the run over the music. Not one sample reaches full scale,
// and the music plays at the level of its own file (the headroom is given back after the mix).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Base/TemporaryFolder.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr double kRate = 44100.0;
constexpr double kMusicSeconds = 2.0;  // the music alone at the start of a run with no press
constexpr double kLevelToleranceDb = 1.0;

std::string slurp(const fs::path& path) {
    return test_support::readWholeFile(path);
}

std::vector<std::int16_t> samplesOf(const std::string& bytes, std::size_t skip = 0) {
    std::vector<std::int16_t> s(bytes.size() > skip ? (bytes.size() - skip) / 2 : 0);
    std::memcpy(s.data(), bytes.data() + skip, s.size() * 2);
    return s;
}

// Runs a program with stdout and stderr to files; its exit status, or -1.
int spawnAndWait(std::vector<std::string> args, const fs::path& out, const fs::path& err) {
    std::string whyNot;
    const int status = test_support::runToEnd(std::move(args), out, err, &whyNot);
    EXPECT_NE(status, -1) << whyNot;
    return status;
}

// RMS in dBFS of the first `count` samples of `s` (interleaved channels count alike).
double rmsDb(const std::vector<std::int16_t>& s, std::size_t count) {
    count = std::min(count, s.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double v = s[i] / 32768.0;
        sum += v * v;
    }
    return 10.0 * std::log10(count > 0 ? sum / static_cast<double>(count) + 1e-20 : 1e-20);
}

class StageMix : public ::testing::Test {
  protected:
    // Stage 1, headless, recorded: the touch script given, or its stored replay.
    std::vector<std::int16_t> record(const std::string& name, const std::string& touches) {
        const fs::path dir = fs::path(dir_.str());
        const fs::path audio = dir / (name + ".raw");
        std::vector<std::string> args = {
            PLOVANTIS_GAME, "--headless",  "--stage",    "1",
            "--display-hz", "60",          "--data-dir", (dir / (name + "-data")).string(),
            "--audio-out",  audio.string()};
        if (touches.empty()) {
            args.emplace_back("--autoplay");
        } else {
            const fs::path script = dir / (name + ".touches");
            std::ofstream(script) << touches;
            args.emplace_back("--touches");
            args.push_back(script.string());
        }
        const fs::path out = dir / (name + ".out");
        const fs::path err = dir / (name + ".err");
        EXPECT_EQ(spawnAndWait(args, out, err), 0) << slurp(err);
        summary_ = slurp(out);
        return samplesOf(slurp(audio));
    }

    TemporaryFolder dir_{"stage-mix"};
    std::string summary_;
};

TEST_F(StageMix, AClearedStageNeverReachesFullScale) {
    const std::vector<std::int16_t> s = record("replay", "");
    ASSERT_NE(summary_.find("\"outcome\":\"cleared\""), std::string::npos) << summary_;
    ASSERT_GT(s.size(), static_cast<std::size_t>(30 * kRate * 2)) << "the whole run recorded";
    std::size_t full = 0;
    int peak = 0;
    for (std::int16_t v : s) {
        full += v >= 32767 || v <= -32767 ? 1 : 0;
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    std::printf(
        "stage 1 by its replay: %.1f s, %zu samples at full scale, peak %d, RMS %.2f dBFS\n",
        static_cast<double>(s.size()) / 2.0 / kRate, full, peak, rmsDb(s, s.size()));
    EXPECT_EQ(full, 0u);
    EXPECT_LT(peak, 32767);
}

TEST_F(StageMix, TheMusicPlaysAtTheLevelOfItsFile) {
    // No press: the first seconds are the music alone (the runner walks in, then runs).
    const std::vector<std::int16_t> run = record("none", "# nothing pressed\n");
    ASSERT_GT(run.size(), static_cast<std::size_t>(kMusicSeconds * kRate * 2));
    const fs::path wav = fs::path(dir_.str()) / "music.wav";
    const fs::path out = fs::path(dir_.str()) / "lame.out";
    ASSERT_EQ(
        spawnAndWait({PLOVANTIS_LAME, "--decode", "--silent",
                      std::string(PLOVANTIS_RESOURCES) + "/sounds/BGM_InGame.mp3", wav.string()},
                     out, out),
        0)
        << slurp(out);
    const std::vector<std::int16_t> file = samplesOf(slurp(wav), 44);  // mono, after the header
    ASSERT_GT(file.size(), static_cast<std::size_t>(kMusicSeconds * kRate));
    const double played = rmsDb(run, static_cast<std::size_t>(kMusicSeconds * kRate) * 2);
    const double own = rmsDb(file, static_cast<std::size_t>(kMusicSeconds * kRate));
    std::printf("music over its first %.1f s: %.2f dBFS in the mix, %.2f dBFS in its file\n",
                kMusicSeconds, played, own);
    EXPECT_NEAR(played, own, kLevelToleranceDb);
}

}  // namespace
