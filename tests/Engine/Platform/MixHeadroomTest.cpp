// SDL_mixer's output through the platform's audio, recorded on the disk driver: loud music and
// loud effects played together never reach full scale, and a sound on its own keeps its level.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Base/TemporaryFolder.h"
#include "Engine/Platform/SDL/SdlMixerAudio.h"

namespace pe {
namespace {

namespace fs = std::filesystem;
constexpr int kRate = 44100;
constexpr double kFrameTime = 1.0 / 120.0;

// A stereo 16-bit WAV at the mixer's own rate (so its samples reach the mix unchanged): a
// square wave of `level` with a period of `period` frames, `frames` long.
void writeSquare(const fs::path& path, std::int16_t level, int period, int frames) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(frames) * 4;
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (int f = 0; f < frames; ++f) {
        const auto v = static_cast<std::uint16_t>((f / (period / 2)) % 2 == 0 ? level : -level);
        u16(v);
        u16(v);
    }
}

std::vector<std::int16_t> readRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
}

class MixHeadroom : public ::testing::Test {
  protected:
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

    // Plays `effects` (with the music when given) from the start and records `seconds`.
    std::vector<std::int16_t> record(const std::string& name, const std::string& music,
                                     const std::vector<std::string>& effects, double seconds) {
        const fs::path out = fs::path(dir_.str()) / name;
        {
            auto audio = SdlMixerAudio::createRecording(out.string());
            EXPECT_NE(audio, nullptr);
            if (!audio) {
                return {};
            }
            if (!music.empty()) {
                audio->playBackgroundMusic(music, true);
            }
            for (const std::string& e : effects) {
                EXPECT_NE(audio->playEffect(e, false, 1.0f, 0.0f, 1.0f), 0u);
            }
            for (int frame = 1; frame * kFrameTime < seconds + 1e-9; ++frame) {
                audio->advanceTo(frame * kFrameTime);
            }
            EXPECT_TRUE(audio->finishRecording());
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return readRaw(out);
    }

    std::string square(const std::string& name, std::int16_t level, int period, int frames) {
        const fs::path path = fs::path(dir_.str()) / name;
        writeSquare(path, level, period, frames);
        return path.string();
    }

    TemporaryFolder dir_{"mix-headroom"};
};

TEST_F(MixHeadroom, LoudMusicAndEffectsTogetherNeverReachFullScale) {
    // Music near full scale and two effects at full level, all at once: their sum is three
    // times full scale.
    const std::string music = square("music.wav", 28000, 200, kRate);
    const std::string a = square("a.wav", 30000, 100, kRate / 2);
    const std::string b = square("b.wav", 30000, 150, kRate / 2);
    const std::vector<std::int16_t> s = record("loud.raw", music, {a, b}, 0.5);
    ASSERT_GT(s.size(), static_cast<std::size_t>(0.45 * kRate * 2));
    std::size_t full = 0;
    int peak = 0;
    for (std::int16_t v : s) {
        full += v >= 32767 || v <= -32767 ? 1 : 0;
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    std::printf("loud together: %zu samples at full scale of %zu, peak %d\n", full, s.size(), peak);
    EXPECT_EQ(full, 0u);
    EXPECT_LE(peak, static_cast<int>(SdlMixerAudio::kCeiling * 32767.0f));
    // Turned down, not silenced: the mix is still loud.
    EXPECT_GT(peak, 20000);
}

TEST_F(MixHeadroom, ASoundOnItsOwnKeepsItsLevel) {
    // An effect alone and music alone come out at the levels they have in their files.
    const std::string effect = square("alone.wav", 12000, 100, kRate / 4);
    const std::vector<std::int16_t> e = record("alone.raw", "", {effect}, 0.3);
    const std::string music = square("music-alone.wav", 20000, 200, kRate / 2);
    const std::vector<std::int16_t> m = record("music-alone.raw", music, {}, 0.3);
    for (const auto& [what, samples, level] :
         {std::tuple{"effect", &e, 12000}, std::tuple{"music", &m, 20000}}) {
        int peak = 0;
        std::size_t atLevel = 0;
        for (std::int16_t v : *samples) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            atLevel += std::abs(static_cast<int>(v)) == level ? 1 : 0;
        }
        std::printf("%s alone: peak %d (file %d), %zu samples at that level\n", what, peak, level,
                    atLevel);
        EXPECT_EQ(peak, level) << what;
        EXPECT_GT(atLevel, samples->size() / 4) << what;
    }
}

}  // namespace
}  // namespace pe
