// One voice sound of a score: oscillator, envelope and pitch movement. Times are seconds,
// pitch offsets semitones, levels fractions of full scale.
#pragma once

#include <string>
#include <vector>

namespace plovantis::assets {

struct Instrument {
    enum class Wave { Square, Triangle, Saw, Sine, Noise };

    std::string name;
    Wave wave = Wave::Square;
    double duty = 0.5;  // square: share of the period spent high, 0.05..0.95
    double attack = 0.004;
    double decay = 0.1;
    double sustain = 0.7;  // level held after the decay, 0..1
    double release = 0.05;
    double volume = 0.5;
    double vibrato = 0;          // depth in semitones
    double vibratoRate = 5.5;    // Hz
    double vibratoDelay = 0.12;  // vibrato fades in after this
    double slide = 0;            // semitones travelled over the note's held time
    double drop = 0;             // starts this many semitones high and falls to the note (drums)
    double dropTime = 0.05;
    double lowpass = 0;            // Hz, 0 = off
    double highpass = 0;           // Hz, 0 = off
    std::vector<double> arpeggio;  // semitone offsets cycled at arpeggioRate (chip chords)
    double arpeggioRate = 30;
};

}  // namespace plovantis::assets
