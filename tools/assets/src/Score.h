// A score for the synthesizer, read from a text file in assets/sound:
//
//   tempo 150                  beats (quarter notes) per minute
//   loop                       music: the end joins the start (release tails wrap around)
//   length 16                  loop length in bars of 4 beats (default: the longest track)
//   tail 0.6                   one-shots: seconds of sound kept after the last note
//   peak 0.85                  loudest sample after normalising, fraction of full scale
//   echo 0.2 0.3               delay seconds and feedback of a mono echo
//   instrument lead square duty=0.25 attack=0.005 decay=0.1 sustain=0.6 release=0.08 ...
//   track melody: @lead o5 l8 c e g >c< [b a]2 r4 | ...
//
// Track notation (MML-like): a-g with + or - for sharp or flat, then an optional length
// (1 2 4 8 16 32, dots, ^ ties); r is a rest; o<n> octave, > and < octave up and down;
// l<n> default length; v<n> velocity 0..15; q<n> held share in eighths; @name instrument;
// [ ... ]<n> repeats; | is ignored.
#pragma once

#include <string>
#include <vector>

#include "Instrument.h"
#include "Note.h"

namespace plovantis::assets {

class Score {
  public:
    // Throws std::runtime_error with "file:line: what" on a mistake.
    static Score load(const std::string& path);
    static Score parse(const std::string& text, const std::string& name);

    const std::vector<Instrument>& instruments() const { return instruments_; }
    const std::vector<Note>& notes() const { return notes_; }
    bool loops() const { return loop_; }
    // Music: the loop length; one-shots: the end of the last note plus the tail. Seconds.
    double length() const { return length_; }
    double peak() const { return peak_; }
    double echoDelay() const { return echoDelay_; }
    double echoFeedback() const { return echoFeedback_; }

  private:
    std::vector<Instrument> instruments_;
    std::vector<Note> notes_;
    bool loop_ = false;
    double length_ = 0;
    double peak_ = 0.85;
    double echoDelay_ = 0;
    double echoFeedback_ = 0;
};

}  // namespace plovantis::assets
