// The game's sound, measured: plovantis runs stage 1 headless with --audio-out (SDL_mixer on
// SDL's disk driver, the mix recorded and paced by the virtual clock), and the recorded
// samples show the in-game music, silence with the sound setting off, and the jump effect
// just after a press.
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
#include <map>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr double kRate = 44100.0;                // frames per second of the recording
constexpr double kBufferSeconds = 1024 / kRate;  // one mixer buffer: 23.2 ms
constexpr double kPressAt = 2.0;                 // run clock seconds of the press
constexpr double kMusicFloorDb = -30.0;          // RMS floor of the music, dBFS
constexpr double kMusicWindow = 3.0;             // seconds of music measured from the run's start
constexpr double kJumpWindow = 0.150;            // seconds after (and before) the press
constexpr double kJumpGainDb = 6.0;  // energy after the press over the comparison, at least
// Where the jump may begin relative to the press's place in the file: the place is known to
// within one buffer (the file's end), the press waits for the next simulation step (up to
// 1/60 s) and the jump for the step after it, and the effect for the next buffer.
constexpr double kOnsetEarly = kBufferSeconds + 0.002;
constexpr double kOnsetLate = kBufferSeconds + 2.0 / 60.0 + 0.004;

enum class Play { SoundOnPress, SoundOnNoPress, SoundOffPress };

struct Recording {
    std::vector<std::int16_t> samples;  // interleaved left, right
    double runSeconds = 0.0;            // the run's own clock at its end (its summary)
    std::size_t frames() const { return samples.size() / 2; }
    // Where the run's clock started, in seconds of the file: the file ends with the last
    // frame's clock (to within one buffer), when the run clock read runSeconds.
    double runStart() const { return static_cast<double>(frames()) / kRate - runSeconds; }
};

// Mean square of both channels over [from, to) seconds of the file, in dBFS.
double energyDb(const Recording& r, double from, double to) {
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * kRate);
    const auto last = std::min(r.frames(), static_cast<std::size_t>(to * kRate));
    double sum = 0.0;
    for (std::size_t i = first * 2; i < last * 2; ++i) {
        const double v = r.samples[i] / 32768.0;
        sum += v * v;
    }
    const double mean = last > first ? sum / static_cast<double>((last - first) * 2) : 0.0;
    return 10.0 * std::log10(mean + 1e-20);
}

class GameSound : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new fs::path(fs::temp_directory_path() /
                            ("plovantis-sound-" + std::to_string(::getpid())));
        fs::create_directories(*dir_);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(*dir_, ec);
        delete dir_;
        dir_ = nullptr;
        cache().clear();
    }

    static std::map<Play, Recording>& cache() {
        static std::map<Play, Recording> runs;
        return runs;
    }

    // Stage 1 headless until the run ends, recorded; each kind of run once per process.
    static const Recording& recording(Play run) {
        auto it = cache().find(run);
        if (it != cache().end()) {
            return it->second;
        }
        const std::string name = run == Play::SoundOnPress     ? "on-press"
                                 : run == Play::SoundOnNoPress ? "on-none"
                                                               : "off-press";
        const fs::path data = *dir_ / (name + "-data");
        fs::create_directories(data);
        if (run == Play::SoundOffPress) {
            std::ofstream settings(data / "settings.json");
            settings << R"({"format":"plovantis-settings-1","items":)"
                     << R"({"Plovantis_Sound":{"type":"bool","value":false}}})";
        }
        const fs::path touches = *dir_ / (name + ".touches");
        {
            std::ofstream script(touches);
            if (run != Play::SoundOnNoPress) {
                script << kPressAt << " down\n" << kPressAt + 0.1 << " up\n";
            }
        }
        const fs::path audio = *dir_ / (name + ".raw");
        const fs::path out = *dir_ / (name + ".out");
        const fs::path err = *dir_ / (name + ".err");
        std::vector<std::string> args = {
            PLOVANTIS_GAME, "--headless",     "--stage",      "1",
            "--touches",    touches.string(), "--data-dir",   data.string(),
            "--audio-out",  audio.string(),   "--quit-after", "60"};
        Recording r;
        std::string whyNot;
        const int status = test_support::runToEnd(std::move(args), out, err, &whyNot);
        EXPECT_EQ(status, 0) << name << ": "
                             << (status == -1 ? whyNot : "status " + std::to_string(status)) << "\n"
                             << slurp(err);
        const std::string summary = slurp(out);
        const auto at = summary.find("\"seconds\":");
        EXPECT_NE(at, std::string::npos) << name << ": no run summary: " << summary;
        if (at != std::string::npos) {
            r.runSeconds = std::strtod(summary.c_str() + at + 10, nullptr);
        }
        const std::string bytes = slurp(audio);
        r.samples.resize(bytes.size() / 2);
        std::memcpy(r.samples.data(), bytes.data(), r.samples.size() * 2);
        std::printf("%s: %zu frames (%.4f s), run %.4f s, run start at %.4f s of the file\n",
                    name.c_str(), r.frames(), r.frames() / kRate, r.runSeconds, r.runStart());
        return cache().emplace(run, std::move(r)).first->second;
    }

    static std::string slurp(const fs::path& path) { return test_support::readWholeFile(path); }

    static fs::path* dir_;
};

fs::path* GameSound::dir_ = nullptr;

TEST_F(GameSound, MusicIsAudibleWithSoundOn) {
    const Recording& r = recording(Play::SoundOnNoPress);
    ASSERT_GT(r.runSeconds, kMusicWindow);
    const double start = r.runStart();
    ASSERT_GE(start, -kBufferSeconds);
    ASSERT_LT(start, 1.0);  // the run starts as the help overlay fades (well under a second)
    const double rms = energyDb(r, start, start + kMusicWindow);
    std::printf("music RMS over %.2f..%.2f s: %.1f dBFS (floor %.1f)\n", start,
                start + kMusicWindow, rms, kMusicFloorDb);
    EXPECT_GT(rms, kMusicFloorDb);
}

TEST_F(GameSound, SilentWithTheSoundSettingOff) {
    const Recording& r = recording(Play::SoundOffPress);
    ASSERT_GT(r.runSeconds, kPressAt);
    // The whole run was recorded (paced), and every sample of it is zero.
    EXPECT_GE(static_cast<double>(r.frames()), r.runSeconds * kRate);
    std::size_t loud = 0;
    int peak = 0;
    for (std::int16_t s : r.samples) {
        loud += s != 0 ? 1 : 0;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    std::printf("sound off: %zu non-zero samples of %zu, peak %d\n", loud, r.samples.size(), peak);
    EXPECT_EQ(loud, 0u);
}

TEST_F(GameSound, AJumpAddsTheJumpEffectJustAfterThePress) {
    const Recording& pressed = recording(Play::SoundOnPress);
    const Recording& plain = recording(Play::SoundOnNoPress);
    ASSERT_GT(pressed.runSeconds, kPressAt + kJumpWindow);
    ASSERT_GT(plain.runSeconds, kPressAt + kJumpWindow);
    const double press = pressed.runStart() + kPressAt;  // seconds of the file

    // Paced by the game's clock, the two runs are the same bit for bit until the jump, and it
    // begins where the press is.
    const std::size_t common = std::min(pressed.samples.size(), plain.samples.size());
    std::size_t differs = 0;
    while (differs < common && pressed.samples[differs] == plain.samples[differs]) {
        ++differs;
    }
    const double onset = static_cast<double>(differs / 2) / kRate;
    std::printf("press at %.4f s of the file; the runs part at %.4f s (%+.1f ms)\n", press, onset,
                (onset - press) * 1000.0);
    EXPECT_GE(onset, press - kOnsetEarly);
    EXPECT_LE(onset, press + kOnsetLate);

    // The effect's energy: above the same window of the run without the press (same music,
    // same clock), and above the window just before the press.
    const double after = energyDb(pressed, press, press + kJumpWindow);
    const double same = energyDb(plain, press, press + kJumpWindow);
    const double before = energyDb(pressed, press - kJumpWindow, press);
    std::printf(
        "%.0f ms after the press: %.1f dBFS; without the press %.1f dBFS (%+.1f dB); "
        "%.0f ms before %.1f dBFS (%+.1f dB); at least %+.1f dB\n",
        kJumpWindow * 1000.0, after, same, after - same, kJumpWindow * 1000.0, before,
        after - before, kJumpGainDb);
    EXPECT_GE(after - same, kJumpGainDb);
    EXPECT_GE(after - before, kJumpGainDb);
}

}  // namespace
