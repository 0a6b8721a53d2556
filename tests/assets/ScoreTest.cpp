/*
 * Parses short scores given as strings and checks the timed notes that come out, or the error
 * text. The Notation cases share kHead and a loop statement and vary only the track, so their
 * expected seconds all follow from a beat of 0.5 s. Separate tests cover the length of a one-shot,
 * a length given in bars and the held part of a note. The error cases are whole scores without
 * kHead, so line numbers in their messages count from the case's own first line.
 */
#include "Score.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace plovantis::assets {
namespace {

const std::string kHead = "tempo 120\ninstrument a square\n";  // a beat is 0.5 s

struct NotationCase {
    const char* name;
    const char* track;
    std::size_t notes;
    double seconds;    // the loop length: the end of the last note or rest
    double firstHz;    // frequency of the first note
    double lastStart;  // start of the last note, seconds
};

class Notation : public ::testing::TestWithParam<NotationCase> {};

TEST_P(Notation, GivesNotesAtTheirTimesAndPitches) {
    const NotationCase& c = GetParam();
    // With "loop" and no "length", the score ends where its last note or rest ends, which is what
    // the seconds column states.
    const Score s = Score::parse(kHead + "loop\ntrack t: @a " + c.track + "\n", "test.score");
    // Stops on a wrong count, so front() and back() below are not called on an empty list.
    ASSERT_EQ(s.notes().size(), c.notes);
    EXPECT_NEAR(s.length(), c.seconds, 1e-9);
    EXPECT_NEAR(s.notes().front().frequency, c.firstHz, 0.01);
    EXPECT_NEAR(s.notes().back().start, c.lastStart, 1e-9);
}

// Notes without a length are eighths of 0.25 s. In dotted_and_tied, c4. lasts 0.5 * 1.5 = 0.75,
// d8^16 lasts 0.25 + 0.125 = 0.375, and e starts at 1.125. In nested_repeat the brackets unfold to
// c d d c d d, six eighths or 1.5 s, the last starting at 1.25.
INSTANTIATE_TEST_SUITE_P(
    Tracks, Notation,
    ::testing::Values(NotationCase{"a4_quarter", "o4 a4", 1, 0.5, 440.0, 0.0},
                      NotationCase{"default_eighths", "o4 l8 c d e f", 4, 1.0, 261.63, 0.75},
                      NotationCase{"dotted_and_tied", "o4 c4. d8^16 e", 3, 0.75 + 0.375 + 0.25,
                                   261.63, 1.125},
                      NotationCase{"octave_moves", "o4 c > c < < c", 3, 0.75, 261.63, 0.5},
                      NotationCase{"sharp_and_flat", "o4 a+ b-", 2, 0.5, 466.16, 0.25},
                      NotationCase{"rests_take_time", "o5 r2 a", 1, 1.25, 880.0, 1.0},
                      NotationCase{"repeat", "o4 [c d]3 e", 7, 1.75, 261.63, 1.5},
                      NotationCase{"nested_repeat", "o4 [c [d]2]2", 6, 1.5, 261.63, 1.25},
                      NotationCase{"bars_ignored", "o4 c | d | e", 3, 0.75, 261.63, 0.5}),
    [](const ::testing::TestParamInfo<NotationCase>& p) { return p.param.name; });

// Two quarters take 1.0 s, and the tail is added after them because the score has no loop
// statement.
TEST(Score, OneShotLastsToTheLastNoteAndItsTail) {
    const Score s = Score::parse(kHead + "tail 0.25\ntrack t: @a q8 c4 c4\n", "x");
    EXPECT_FALSE(s.loops());
    EXPECT_NEAR(s.length(), 1.0 + 0.25, 1e-9);
}

// The single quarter ends after 0.5 s, so the stated length must win over the end of the notes.
TEST(Score, LoopLengthCanBeGivenInBars) {
    const Score s = Score::parse(kHead + "loop\nlength 2\ntrack t: @a c4\n", "x");
    EXPECT_NEAR(s.length(), 4.0, 1e-9);  // two bars of four half-second beats
}

// q counts eighths of the note's length: q4 holds a 0.5 s quarter for 0.5 * 4 / 8 = 0.25 s, and q8
// holds it in full.
TEST(Score, HeldShareFollowsQ) {
    const Score s = Score::parse(kHead + "track t: @a q4 c4 q8 c4\n", "x");
    EXPECT_NEAR(s.notes()[0].held, 0.25, 1e-9);
    EXPECT_NEAR(s.notes()[1].held, 0.5, 1e-9);
}

struct ErrorCase {
    const char* name;
    const char* text;
    // Part of the message. Where it starts with song.score: it also pins the file name and line.
    const char* expect;
};

class ScoreErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScoreErrors, NameTheFileAndLine) {
    const ErrorCase& c = GetParam();
    try {
        (void)Score::parse(c.text, "song.score");
        FAIL() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
}

// In bad_length the faulty c99 stands on the second line of its text, hence song.score:2. The
// open_repeat case reaches the end of its track with the bracket still open.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, ScoreErrors,
    ::testing::Values(
        ErrorCase{"unknown_statement", "tempo 120\nvolume 3\n", "song.score:2: unknown statement"},
        ErrorCase{"unknown_wave", "instrument a organ\n", "song.score:1: unknown wave"},
        ErrorCase{"unknown_param", "instrument a sine colour=3\n", "unknown instrument parameter"},
        ErrorCase{"note_before_instrument", "track t: c4\n", "before any @instrument"},
        ErrorCase{"unknown_instrument", "instrument a sine\ntrack t: @b c\n",
                  "unknown instrument @b"},
        ErrorCase{"open_repeat", "instrument a sine\ntrack t: @a [c d\n", "not closed"},
        ErrorCase{"bad_length", "instrument a sine\ntrack t: @a c99\n",
                  "song.score:2: note length 99"},
        ErrorCase{"clipping_peak", "peak 1.2\ninstrument a sine\ntrack t: @a c\n", "no clipping"},
        ErrorCase{"no_notes", "tempo 100\n", "no notes"},
        ErrorCase{"stray_character", "instrument a sine\ntrack t: @a c $\n", "unexpected \"$\""}),
    [](const ::testing::TestParamInfo<ErrorCase>& p) { return p.param.name; });

}  // namespace
}  // namespace plovantis::assets
