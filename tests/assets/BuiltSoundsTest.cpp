// Every built sound decodes with SDL_mixer (through the disk audio driver, which mixes faster
// than real time into a file), lasts as long as its score, stays below full scale, and the
// music that loops joins its end to its start without a click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ResourceFiles.h"
#include "Score.h"

namespace plovantis::assets {
namespace {

using test::manifest;
using test::resourceDir;

constexpr int kRate = 44100;

class DiskAudio : public ::testing::Environment {
  public:
    void SetUp() override {
        const auto dir = std::filesystem::temp_directory_path() / "plovantis_disk_audio";
        std::filesystem::create_directories(dir);
        file_ = (dir / "mix.raw").string();
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_MP3), 0) << Mix_GetError();
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
        std::filesystem::remove(file_);
    }

  private:
    std::string file_;
};

const ::testing::Environment* const kAudio = ::testing::AddGlobalTestEnvironment(new DiskAudio);

std::vector<std::string> soundNames() {
    std::vector<std::string> names;
    for (const SoundSpec& s : manifest().sounds()) {
        names.push_back(s.name);
    }
    return names;
}

class BuiltSound : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        spec_ = manifest().findSound(GetParam());
        ASSERT_NE(spec_, nullptr);
        path_ = resourceDir() + "/sounds/" + spec_->name;
        chunk_ = Mix_LoadWAV(path_.c_str());
        ASSERT_NE(chunk_, nullptr) << path_ << ": " << Mix_GetError();
        const auto* p = reinterpret_cast<const std::int16_t*>(chunk_->abuf);
        samples_.assign(p, p + chunk_->alen / 2);
    }
    void TearDown() override {
        if (chunk_ != nullptr) {
            Mix_FreeChunk(chunk_);
        }
    }

    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }

    const SoundSpec* spec_ = nullptr;
    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    std::vector<std::int16_t> samples_;
};

TEST_P(BuiltSound, LastsAsLongAsItsScore) {
    const Score score =
        Score::load(std::filesystem::path(PLOVANTIS_TEST_MANIFEST).parent_path().string() +
                    "/sound/" + spec_->score);
    EXPECT_GE(seconds(), spec_->minSeconds) << path_;
    EXPECT_LE(seconds(), spec_->maxSeconds) << path_;
    // A decoder that kept the MP3 encoder's delay and padding would make loops stutter.
    EXPECT_NEAR(seconds(), score.length(), 0.012) << path_;
}

TEST_P(BuiltSound, StaysBelowFullScaleAndIsNotSilent) {
    int peak = 0;
    for (std::int16_t s : samples_) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_LT(peak, 32000) << path_ << " reaches full scale";
    EXPECT_GT(peak, 8000) << path_ << " is nearly silent";
}

TEST_P(BuiltSound, LoopsWithoutAClick) {
    if (!spec_->loop) {
        // A one-shot must still end at rest, or stopping on its last sample clicks.
        EXPECT_LT(std::abs(static_cast<int>(samples_.back())), 600) << path_;
        return;
    }
    int largest = 0;
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        largest = std::max(largest, std::abs(samples_[i] - samples_[i - 1]));
    }
    const int seam = std::abs(samples_.front() - samples_.back());
    EXPECT_LE(seam, largest / 2) << path_ << ": the loop's end jumps to its start";
}

TEST_P(BuiltSound, OpensAsMusic) {
    Mix_Music* music = Mix_LoadMUS(path_.c_str());
    ASSERT_NE(music, nullptr) << path_ << ": " << Mix_GetError();
    const double d = Mix_MusicDuration(music);
    EXPECT_NEAR(d, seconds(), 0.1) << path_;
    ASSERT_EQ(Mix_PlayMusic(music, spec_->loop ? -1 : 0), 0) << Mix_GetError();
    if (spec_->loop) {
        // The disk driver mixes faster than real time: a one-shot may already be over.
        SDL_Delay(50);
        EXPECT_EQ(Mix_PlayingMusic(), 1) << path_ << " stopped looping";
    }
    Mix_HaltMusic();
    Mix_FreeMusic(music);
}

INSTANTIATE_TEST_SUITE_P(Sounds, BuiltSound, ::testing::ValuesIn(soundNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                             std::string n = p.param;
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

}  // namespace
}  // namespace plovantis::assets
