// SDL_mixer recorded on SDL's disk driver, paced by a clock: where sounds land in the file, how
// long the file is, that it repeats bit for bit, and the ways a recording cannot start.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

#include "Engine/Platform/SDL/LaunchOptions.h"
#include "Engine/Platform/SDL/SdlMixerAudio.h"

namespace pe {
namespace {

constexpr int kRate = 44100;                // frames per second of the recording
constexpr int kBufferFrames = 1024;         // the mixer's device buffer
constexpr double kFrameTime = 1.0 / 120.0;  // display frames of the virtual clock
constexpr int kBurstFrames = 441;           // 10 ms

namespace fs = std::filesystem;

class PacedRecording : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("paced-recording-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        burst_ = writeBurst();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // 10 ms of a constant level, already in the mixer's format (44100 Hz, 16-bit, stereo),
    // so the recording holds its samples unchanged: the first non-zero frame is its start.
    std::string writeBurst() const {
        const std::string path = (dir_ / "burst.wav").string();
        std::ofstream out(path, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        const std::uint32_t bytes = kBurstFrames * 4;
        out.write("RIFF", 4);
        u32(36 + bytes);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);  // PCM
        u16(2);  // stereo
        u32(kRate);
        u32(kRate * 4);
        u16(4);
        u16(16);
        out.write("data", 4);
        u32(bytes);
        for (int i = 0; i < kBurstFrames * 2; ++i) {
            u16(8000);
        }
        return path;
    }

    // Runs a virtual clock of 1/120 s frames to `end` seconds, starting the burst at the start
    // of the first frame at or after each of `starts`, as the platform's frame loop does.
    // Returns the recording's frames (left channel).
    std::vector<std::int16_t> record(const std::string& name, const std::vector<double>& starts,
                                     double end) {
        const std::string path = (dir_ / name).string();
        {
            auto audio = SdlMixerAudio::createRecording(path);
            EXPECT_NE(audio, nullptr);
            if (!audio) {
                return {};
            }
            audio->preloadEffect(burst_);
            std::size_t next = 0;
            for (int frame = 0; frame * kFrameTime < end - 1e-9; ++frame) {
                const double clock = frame * kFrameTime;
                while (next < starts.size() && clock >= starts[next] - 1e-9) {
                    EXPECT_NE(audio->playEffect(burst_, false, 1.0f, 0.0f, 1.0f), 0u);
                    ++next;
                }
                audio->advanceTo((frame + 1) * kFrameTime);
            }
            EXPECT_TRUE(audio->finishRecording());
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.size() % 4, 0u);
        std::vector<std::int16_t> left(bytes.size() / 4);
        for (std::size_t f = 0; f < left.size(); ++f) {
            std::memcpy(&left[f], bytes.data() + f * 4, 2);
        }
        return left;
    }

    // Frames at which a burst starts: non-zero after at least one zero (or at frame 0).
    static std::vector<std::size_t> onsets(const std::vector<std::int16_t>& left) {
        std::vector<std::size_t> found;
        for (std::size_t f = 0; f < left.size(); ++f) {
            if (left[f] != 0 && (f == 0 || left[f - 1] == 0)) {
                found.push_back(f);
            }
        }
        return found;
    }

    fs::path dir_;
    std::string burst_;
};

// The start of the display frame in which each sound is started: the frame's start, rounded up
// to the frame grid (the scripted times fall between frames).
double frameStart(double t) {
    return std::max(0.0, std::ceil(t / kFrameTime - 1e-9) * kFrameTime);
}

TEST_F(PacedRecording, SoundsStartAtTheirClockTimeWithinOneBuffer) {
    const std::vector<double> starts = {0.0, 0.05, 0.5, 0.525, 1.0, 1.234, 2.9};
    const double end = 3.0;
    const std::vector<std::int16_t> left = record("times.raw", starts, end);
    const std::vector<std::size_t> found = onsets(left);
    ASSERT_EQ(found.size(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const double t = frameStart(starts[i]);
        const double low = t * kRate;
        std::printf("burst at %.4f s (frame %.4f s): recorded at frame %zu = %.4f s\n", starts[i],
                    t, found[i], static_cast<double>(found[i]) / kRate);
        EXPECT_GE(static_cast<double>(found[i]), low - 0.5) << "at " << starts[i] << " s";
        EXPECT_LT(static_cast<double>(found[i]), low + kBufferFrames) << "at " << starts[i];
    }
    // The file covers the clock and at most one buffer more.
    EXPECT_GE(static_cast<double>(left.size()), end * kRate - 0.5);
    EXPECT_LT(static_cast<double>(left.size()), end * kRate + kBufferFrames);
}

TEST_F(PacedRecording, RepeatsBitForBit) {
    const std::vector<double> starts = {0.1, 0.37, 0.8};
    const std::vector<std::int16_t> first = record("first.raw", starts, 1.2);
    const std::vector<std::int16_t> second = record("second.raw", starts, 1.2);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(PacedRecording, ClockGoingBackChangesNothing) {
    const std::string path = (dir_ / "back.raw").string();
    auto audio = SdlMixerAudio::createRecording(path);
    ASSERT_NE(audio, nullptr);
    audio->advanceTo(0.5);
    audio->advanceTo(0.2);
    audio->advanceTo(-1.0);
    ASSERT_TRUE(audio->finishRecording());
    const auto frames = fs::file_size(path) / 4;
    EXPECT_GE(frames, static_cast<std::uintmax_t>(0.5 * kRate));
    EXPECT_LT(frames, static_cast<std::uintmax_t>(0.5 * kRate) + kBufferFrames);
}

TEST_F(PacedRecording, RefusedWhenTheFileCannotBeWritten) {
    EXPECT_EQ(SdlMixerAudio::createRecording((dir_ / "no-such-folder" / "out.raw").string()),
              nullptr);
}

TEST_F(PacedRecording, AFailedWriteIsReported) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    auto audio = SdlMixerAudio::createRecording("/dev/full");  // every write: no space
    ASSERT_NE(audio, nullptr);
    audio->advanceTo(1.0);
    audio->advanceTo(2.0);
    EXPECT_FALSE(audio->finishRecording());
    EXPECT_FALSE(audio->finishRecording());  // and stays reported
}

TEST_F(PacedRecording, RefusedWhenAudioRunsOnAnotherDriver) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(SdlMixerAudio::createRecording((dir_ / "other.raw").string()), nullptr);
}

TEST(AudioOutOption, TakesAFile) {
    std::string error;
    auto o = LaunchOptions::parse({"--headless", "--audio-out", "/tmp/mix.raw"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->audioOut, "/tmp/mix.raw");
    EXPECT_TRUE(o->virtualClock);
    EXPECT_FALSE(LaunchOptions::parse({"--audio-out"}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(LaunchOptions::parse({"--audio-out", ""}, error));
}

}  // namespace
}  // namespace pe
