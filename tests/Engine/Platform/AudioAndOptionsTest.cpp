/*
 * Exercises sound playback through SDL's mixer and the parsing of launch arguments, two halves
 * that share no state. The audio fixture by default sends sound to a file through SDL's disk
 * driver, so no sound card is needed, and its tests play WAV files synthesised on the spot. The
 * option tests hand argument lists to LaunchOptions::parse and check either the resulting fields
 * or the refusal. Tables hold the cases that differ only in input and outcome.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Base/FileUtils.h"
#include "Engine/Platform/SDL/LaunchOptions.h"
#include "Engine/Platform/SDL/SdlMixerAudio.h"

namespace pe {
namespace {

// A mono 16-bit PCM WAV of `seconds` of a square wave.
std::string writeWav(const std::string& name, double seconds) {
    // The process id keeps test runs going on at the same time from writing over each other's
    // files.
    const std::string path =
        (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".wav"))
            .string();
    const std::uint32_t rate = 22050;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the value's bytes in the host's order, which matches WAV's little-endian
    // fields on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 36 bytes of header and 2 bytes per frame. Two seconds
    // give 44100 frames, so 36 + 88200 = 88236.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // A 16-byte format chunk follows: PCM, one channel, the sample rate, bytes per second (22050 ×
    // 2 = 44100), 2 bytes per frame and 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // The sign flips every 50 frames, so a full wave takes 100 frames, or 220.5 Hz. The cast
        // keeps the two's complement bits: -8000 is written as 57536.
        u16(static_cast<std::uint16_t>((i / 50) % 2 == 0 ? 8000 : -8000));
    }
    return path;
}

class MixerAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads these variables when it opens the audio device, so they must be set before
        // create. The final 0 keeps a driver already chosen in the environment, while the sink's
        // path is forced with 1 so that each process writes to its own file.
        setenv("SDL_AUDIODRIVER", "disk", 0);
        setenv("SDL_DISKAUDIODELAY", "0", 0);
        const std::string sink =
            (std::filesystem::temp_directory_path() / ("sdlaudio-" + std::to_string(::getpid())))
                .string();
        setenv("SDL_DISKAUDIOFILE", sink.c_str(), 1);
        audio_ = SdlMixerAudio::create();
        ASSERT_NE(audio_, nullptr);
    }
    void TearDown() override {
        // The mixer object goes first, while the audio subsystem it plays through is still up.
        audio_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::unique_ptr<SdlMixerAudio> audio_;
};

TEST_F(MixerAudio, MusicPlaysPausesResumesAndStops) {
    const std::string file = writeWav("music", 2.0);
    audio_->preloadBackgroundMusic(file);
    audio_->playBackgroundMusic(file, true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->playBackgroundMusic(file, false);  // still loaded after a stop
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_F(MixerAudio, EffectsGetDistinctIdsWithAnyPitchPanAndGain) {
    const std::string file = writeWav("effect", 0.3);
    audio_->preloadEffect(file);
    const unsigned a = audio_->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    const unsigned b = audio_->playEffect(file, false, 1.5f, -1.0f, 0.5f);
    const unsigned c = audio_->playEffect(file, false, 0.5f, 1.0f, 0.0f);
    // Zero is what playEffect returns when nothing plays, as MissingFilesPlayNothing expects, so a
    // real id starts above it and later ids keep rising.
    EXPECT_GT(a, 0u);
    EXPECT_GT(b, a);
    EXPECT_GT(c, b);
    // The sounds last 0.3 seconds and may be over by now, so these calls are only run, with no
    // check on what is playing.
    audio_->pauseAllEffects();
    audio_->resumeAllEffects();
    audio_->stopAllEffects();
    audio_->unloadEffect(file);
}

TEST_F(MixerAudio, MissingFilesPlayNothing) {
    EXPECT_EQ(audio_->playEffect("no-such-effect.wav", false, 1, 0, 1), 0u);
    audio_->playBackgroundMusic("no-such-music.mp3", true);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

// One argument list and the outcome it should give. When ok is false the later fields are not
// compared, because Parse returns once it has checked the error.
struct OptionCase {
    std::string name;
    std::vector<std::string> args;
    bool ok;
    bool headless;
    bool virtualClock;
    // Seconds; -1 is what the parser leaves when no quit time is given.
    double quitAfter;
    std::size_t screenshots;
    int language;  // -1 none, 0 en, 1 ja
};

std::ostream& operator<<(std::ostream& os, const OptionCase& c) {
    return os << c.name;
}

// A screenshot argument is a time, a colon and a file: "2" lacks the colon and "2:" the file. An
// extension of an unsupported format is refused, while a path with no extension at all is
// accepted.
const OptionCase kOptionCases[] = {
    {"Nothing", {}, true, false, false, -1.0, 0, -1},
    {"HeadlessImpliesVirtualClock", {"--headless"}, true, true, true, -1.0, 0, -1},
    {"Pictures",
     {"--headless", "--screenshot-at", "1.5:a.png", "--screenshot-at", "3:b.jpg", "--quit-after",
      "3.5"},
     true,
     true,
     true,
     3.5,
     2,
     -1},
    {"LangJa", {"--lang", "ja"}, true, false, false, -1.0, 0, 1},
    {"LangEn", {"--lang", "en"}, true, false, false, -1.0, 0, 0},
    {"LangOther", {"--lang", "fr"}, false, false, false, -1.0, 0, -1},
    {"ShotWithoutFile", {"--screenshot-at", "2:"}, false, false, false, -1.0, 0, -1},
    {"ShotWithoutColon", {"--screenshot-at", "2"}, false, false, false, -1.0, 0, -1},
    {"NegativeQuit", {"--quit-after", "-1"}, false, false, false, -1.0, 0, -1},
    {"MissingValue", {"--data-dir"}, false, false, false, -1.0, 0, -1},
    {"BadWindow", {"--window", "640"}, false, false, false, -1.0, 0, -1},
    {"EmptyDataDir", {"--data-dir", ""}, false, false, false, -1.0, 0, -1},
    {"EmptyResources", {"--resources", ""}, false, false, false, -1.0, 0, -1},
    {"ShotOfAnotherFormat", {"--screenshot-at", "1:shot.bmp"}, false, false, false, -1.0, 0, -1},
    {"ShotWithoutExtension", {"--screenshot-at", "1:/dev/stdout"}, true, false, false, -1.0, 1, -1},
    {"InfiniteQuit", {"--quit-after", "inf"}, false, false, false, -1.0, 0, -1},
    {"NegativeSeed", {"--seed", "-3"}, false, false, false, -1.0, 0, -1},
};

struct FrameTimeCase {
    const char* text;
    bool ok;
};

class FrameTimes : public ::testing::TestWithParam<FrameTimeCase> {};

// A frame time the clock cannot advance by (0 in float, below a microsecond), or one the
// director would cut down as a stall, is refused: the run would never end, or not be timed.
TEST_P(FrameTimes, OnlyTimesTheClockCanStepBy) {
    std::string error;
    auto o = LaunchOptions::parse({"--virtual-clock", "--frame-time", GetParam().text}, error);
    EXPECT_EQ(o.has_value(), GetParam().ok) << GetParam().text;
    if (!o) {
        // The message is compared whole, so changing its wording or the accepted range means
        // changing this line as well.
        EXPECT_EQ(error, "--frame-time needs a frame time in seconds from 0.000001 to 0.1");
    }
}

// Both limits are inclusive: 1e-6 and 0.1 pass, while 9.9e-7 and 0.25 do not. "0.01x" shows that
// the whole text must be a number, not just its start.
INSTANTIATE_TEST_SUITE_P(Table, FrameTimes,
                         ::testing::Values(FrameTimeCase{"1e-300", false},
                                           FrameTimeCase{"0", false}, FrameTimeCase{"-0.01", false},
                                           FrameTimeCase{"9.9e-7", false},
                                           FrameTimeCase{"1e-6", true}, FrameTimeCase{"0.1", true},
                                           FrameTimeCase{"0.25", false},
                                           FrameTimeCase{"1e300", false},
                                           FrameTimeCase{"nan", false}, FrameTimeCase{"inf", false},
                                           FrameTimeCase{"0.01x", false}));

// The run's seed: headless 0 unless given, in a window none unless given; the jitter follows it
// unless --frame-seed says otherwise.
TEST(Options, SeedIsTheRunsSeed) {
    std::string error;
    auto headless = LaunchOptions::parse({"--headless"}, error);
    ASSERT_TRUE(headless);
    EXPECT_EQ(headless->randomSeed(), std::optional<std::uint64_t>(0));
    auto window = LaunchOptions::parse({}, error);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->randomSeed(), std::nullopt);
    // This is 2^64 - 1, the largest 64-bit seed; reading it through a signed integer or a double
    // would lose it.
    auto seeded = LaunchOptions::parse({"--seed", "18446744073709551615"}, error);
    ASSERT_TRUE(seeded) << error;
    EXPECT_EQ(seeded->randomSeed(), std::optional<std::uint64_t>(18446744073709551615u));
    EXPECT_EQ(seeded->frameSeed, 18446744073709551615u);
    // The frame seed comes first on purpose of order: a later --seed must not overwrite it.
    auto own = LaunchOptions::parse({"--frame-seed", "3", "--seed", "9"}, error);
    ASSERT_TRUE(own) << error;
    EXPECT_EQ(own->frameSeed, 3u);
    EXPECT_EQ(own->randomSeed(), std::optional<std::uint64_t>(9));
    EXPECT_TRUE(own->rest.empty());
}

// The table's tests run under the suite name Table/Options, so they do not clash with the plain
// TEST(Options, ...) cases, which use GoogleTest's base fixture and not this class.
class Options : public ::testing::TestWithParam<OptionCase> {};

TEST_P(Options, Parse) {
    const OptionCase& c = GetParam();
    std::string error;
    auto o = LaunchOptions::parse(c.args, error);
    ASSERT_EQ(o.has_value(), c.ok) << error;
    if (!o) {
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(o->headless, c.headless);
    EXPECT_EQ(o->virtualClock, c.virtualClock);
    EXPECT_DOUBLE_EQ(o->quitAfter, c.quitAfter);
    EXPECT_EQ(o->screenshots.size(), c.screenshots);
    // The cast ties the table's 0 and 1 to the order of the language enum, so reordering its
    // values would break these rows.
    EXPECT_EQ(o->language.has_value() ? static_cast<int>(*o->language) : -1, c.language);
}

INSTANTIATE_TEST_SUITE_P(Table, Options, ::testing::ValuesIn(kOptionCases),
                         [](const auto& p) { return p.param.name; });

TEST(Options, KeepsUnknownArgumentsAndDataDir) {
    std::string error;
    auto o = LaunchOptions::parse({"--data-dir", "/tmp/x", "--stage", "3"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->dataDir, "/tmp/x");
    // The unknown flag and its value both stay, in the order given, while --data-dir and its value
    // are taken out.
    EXPECT_EQ(o->rest, (std::vector<std::string>{"--stage", "3"}));
}

}  // namespace
}  // namespace pe
