/*
 * Passes JSON texts to Manifest::load by way of temporary files, since it takes a path. One
 * complete document checks that values arrive through the find methods, including defaults and
 * decoded characters. The table of bad documents checks that loading throws std::runtime_error
 * with a message that points to the fault. Most of those texts come from manifestWith, which wraps
 * the entry under test in an otherwise complete manifest.
 */
#include "Manifest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace plovantis::assets {
namespace {

// One file per test: ctest runs the tests of this binary in parallel processes.
std::string writeTemp(const std::string& text) {
    // The running test supplies the name, so this may be called only from inside a test. The bad
    // cases therefore carry their text and write it in the test body.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterized names hold a slash, as in AreRejectedNamingTheEntry/not_json, which would
    // otherwise be taken for a directory.
    std::replace(name.begin(), name.end(), '/', '_');
    const auto path = std::filesystem::temp_directory_path() /
                      ("plovantis_manifest_" + std::to_string(getpid()) + "_" + name + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller loads it. A second call in the same test overwrites the first text.
    std::ofstream(path) << text;
    return path.string();
}

const char* kSound =
    R"({"name": "SE_Jump.wav", "score": "SE_Jump.score", "kind": "effect", "seconds": [0.1, 1]})";

// Both arguments are pasted between list brackets, so one string may hold several entries
// separated by commas, as the "twice" case does.
std::string manifestWith(const std::string& frames, const std::string& sounds = kSound) {
    return std::string(R"({"scale": 2, "sheets": [{"name": "main_gameimage", "frames": [)") +
           frames + R"(]}], "fonts": [], "sounds": [)" + sounds + "]}";
}

TEST(Manifest, ReadsFramesFontsAndSounds) {
    const Manifest m = Manifest::load(writeTemp(
        R"({"scale": 2,
            "sheets": [{"name": "main_gameimage", "frames": [
                {"name": "main_spring_1.png", "size": [19, 22.5]},
                {"name": "main_bg.png", "size": [320, 720], "tinted": true}]}],
            "fonts": [{"name": "number_font.fnt", "kind": "bitmap", "source": "a.ttf",
                       "licence": "a.txt", "pixels": 40, "chars": "0%/ プ"}],
            "sounds": [{"name": "BGM_Title.mp3", "score": "t.score", "kind": "music",
                        "loop": true, "seconds": [10, 40]}]})"));
    ASSERT_EQ(m.sheets().size(), 1u);
    const auto frame = m.findFrame("main_spring_1.png");
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->first->name, "main_gameimage");
    EXPECT_DOUBLE_EQ(frame->second->height, 22.5);
    // The first frame leaves "tinted" out, which must read as false.
    EXPECT_FALSE(frame->second->tinted);
    EXPECT_TRUE(m.findFrame("main_bg.png")->second->tinted);
    ASSERT_NE(m.findFont("number_font.fnt"), nullptr);
    // The UTF-8 text must arrive as five code points, with the space kept and the three-byte プ as
    // one.
    EXPECT_EQ(m.findFont("number_font.fnt")->chars, U"0%/ プ");
    ASSERT_NE(m.findSound("BGM_Title.mp3"), nullptr);
    EXPECT_TRUE(m.findSound("BGM_Title.mp3")->loop);
    EXPECT_TRUE(m.findSound("BGM_Title.mp3")->music);
}

struct BadCase {
    const char* name;
    // Owns its text, because manifestWith returns a temporary that a plain pointer would outlive.
    std::string text;
    const char* expect;  // part of the error message
};

class BadManifests : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadManifests, AreRejectedNamingTheEntry) {
    const BadCase& c = GetParam();
    try {
        (void)Manifest::load(writeTemp(c.text));
        // Reached only if loading did not throw. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
}

// The sound cases pair the bad sound with a valid frame, so that the sound is the only thing to
// reject.
INSTANTIATE_TEST_SUITE_P(
    Entries, BadManifests,
    ::testing::Values(
        BadCase{"not_json", "{", "not valid JSON"},
        BadCase{"no_sheets", R"({"fonts": [], "sounds": []})", "\"sheets\""},
        BadCase{"negative_size", manifestWith(R"({"name": "main_a.png", "size": [-1, 4]})"),
                "main_a.png"},
        BadCase{"size_not_a_pair", manifestWith(R"({"name": "main_a.png", "size": [4]})"),
                "[width, height]"},
        BadCase{"not_png", manifestWith(R"({"name": "main_a.svg", "size": [4, 4]})"), ".png"},
        BadCase{"twice", manifestWith(R"({"name": "main_a.png", "size": [4, 4]},
                                         {"name": "main_a.png", "size": [4, 4]})"),
                "listed twice"},
        BadCase{"sound_extension",
                manifestWith(R"({"name": "main_a.png", "size": [4, 4]})",
                             R"({"name": "x.ogg", "score": "x",
                                                    "kind": "effect", "seconds": [0, 1]})"),
                ".wav or .mp3"},
        BadCase{"sound_kind",
                manifestWith(R"({"name": "main_a.png", "size": [4, 4]})",
                             R"({"name": "x.wav", "score": "x", "kind": "song",
                                               "seconds": [0, 1]})"),
                "\"music\" or \"effect\""}),
    [](const ::testing::TestParamInfo<BadCase>& p) { return p.param.name; });

}  // namespace
}  // namespace plovantis::assets
