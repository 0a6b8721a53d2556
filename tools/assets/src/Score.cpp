/*
 * Turns score text into instruments and a list of notes timed in seconds. The lines are read
 * first: settings and instruments are stored at once, while track notation is only gathered under
 * its track name. After the last line, one TrackReader per track walks through the notation,
 * keeping octave, length, velocity and instrument as running state and appending to a note list
 * shared by the tracks. Because of this delay a track may use an instrument or tempo that stands
 * further down. The total length comes last, since it depends on the finished notes.
 */
#include "Score.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace plovantis::assets {
namespace {

struct Context {
    // Held by reference, so the name given to parse() must outlive each Context built from it.
    const std::string& file;
    int line = 0;
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
    }
};

double toNumber(const Context& ctx, const std::string& text, const std::string& what) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The empty string needs its own test: strtod leaves end on the terminating zero there, and
    // the second test alone would accept it as 0.
    if (text.empty() || *end != '\0') {
        ctx.fail(what + " needs a number, not \"" + text + "\"");
    }
    return v;
}

Instrument parseInstrument(const Context& ctx, std::istringstream& in) {
    Instrument ins;
    std::string wave;
    if (!(in >> ins.name >> wave)) {
        ctx.fail("instrument needs a name and a wave");
    }
    static const std::map<std::string, Instrument::Wave> waves = {
        {"square", Instrument::Wave::Square},
        {"triangle", Instrument::Wave::Triangle},
        {"saw", Instrument::Wave::Saw},
        {"sine", Instrument::Wave::Sine},
        {"noise", Instrument::Wave::Noise}};
    if (waves.count(wave) == 0) {
        ctx.fail("unknown wave \"" + wave + "\" (square, triangle, saw, sine, noise)");
    }
    ins.wave = waves.at(wave);
    // The pointers lead into the local ins, so the loop below can store a value by its name. A
    // parameter that is not given keeps the value ins was constructed with, and one given twice
    // keeps the last.
    std::map<std::string, double*> params = {{"duty", &ins.duty},
                                             {"attack", &ins.attack},
                                             {"decay", &ins.decay},
                                             {"sustain", &ins.sustain},
                                             {"release", &ins.release},
                                             {"volume", &ins.volume},
                                             {"vibrato", &ins.vibrato},
                                             {"vibratoRate", &ins.vibratoRate},
                                             {"vibratoDelay", &ins.vibratoDelay},
                                             {"slide", &ins.slide},
                                             {"drop", &ins.drop},
                                             {"dropTime", &ins.dropTime},
                                             {"lowpass", &ins.lowpass},
                                             {"highpass", &ins.highpass},
                                             {"arpeggioRate", &ins.arpeggioRate}};
    std::string item;
    while (in >> item) {
        const auto eq = item.find('=');
        if (eq == std::string::npos) {
            ctx.fail("instrument parameter \"" + item + "\" needs name=value");
        }
        const std::string key = item.substr(0, eq);
        const std::string value = item.substr(eq + 1);
        if (key == "arpeggio") {
            // "arpeggio=0,4,7" appends three numbers. An empty part in the middle, as in "0,,7",
            // fails in toNumber.
            std::istringstream list(value);
            std::string part;
            while (std::getline(list, part, ',')) {
                ins.arpeggio.push_back(toNumber(ctx, part, "arpeggio"));
            }
        } else if (params.count(key) != 0) {
            *params.at(key) = toNumber(ctx, value, key);
        } else {
            ctx.fail("unknown instrument parameter \"" + key + "\"");
        }
    }
    if (ins.attack < 0.001) {
        ins.attack = 0.001;  // an instant attack clicks
    }
    // Shorter releases, zero and negative ones included, are raised to 2 ms.
    if (ins.release < 0.002) {
        ins.release = 0.002;
    }
    return ins;
}

// Reads one track's notation into notes, advancing `beat` (in quarter notes).
class TrackReader {
  public:
    // Keeps references to the context, the instruments and the output list, so all three must
    // outlive the reader. At tempo 150 a beat lasts 60 / 150 = 0.4 seconds.
    TrackReader(const Context& ctx, const std::vector<Instrument>& instruments, double tempo,
                std::vector<Note>& out)
        : ctx_(ctx), instruments_(instruments), secondsPerBeat_(60.0 / tempo), out_(out) {}

    // Only stores the text, with a space in front so that two pieces cannot fuse into one command.
    // Nothing is parsed before finish().
    void read(const std::string& text) { text_.append(1, ' ').append(text); }

    // Parses the stored text from its start and returns the track's length in beats, rests
    // included. Call it once per reader: beat_ is not reset, and a second call would append the
    // notes again.
    double finish() {
        pos_ = 0;
        readSequence(false);
        return beat_;
    }

  private:
    // Bar lines count as space. This runs only between commands, so a length must touch its note:
    // in "c 4" the 4 is taken for a command of its own and fails.
    void skipSpace() {
        while (pos_ < text_.size() &&
               (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '|')) {
            ++pos_;
        }
    }

    bool digitAhead() const {
        return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]));
    }

    int readInt() {
        if (!digitAhead()) {
            ctx_.fail("a number was expected at \"" + text_.substr(pos_, 12) + "\"");
        }
        int v = 0;
        while (digitAhead()) {
            v = v * 10 + (text_[pos_++] - '0');
        }
        return v;
    }

    // A length in beats: 4 = quarter = 1 beat; dots add half, then a quarter, ...
    double readLength(double fallback) {
        double beats = fallback;
        if (digitAhead()) {
            const int d = readInt();
            if (d < 1 || d > 64) {
                ctx_.fail("note length " + std::to_string(d) + " is not 1..64");
            }
            // Not only powers of two work: 12 gives 4 / 12, a third of a beat, which is a triplet
            // eighth.
            beats = 4.0 / d;
        }
        // "c4.." lasts 1 + 0.5 + 0.25 = 1.75 beats. Dots extend the fallback as well: after "l4."
        // a plain "c." lasts 1.5 + 0.75 = 2.25 beats.
        double add = beats / 2;
        while (pos_ < text_.size() && text_[pos_] == '.') {
            beats += add;
            add /= 2;
            ++pos_;
        }
        while (pos_ < text_.size() && text_[pos_] == '^') {
            ++pos_;
            // The recursion lets each tied part have its own dots, and a bare ^ adds the default
            // length. "c4^8" lasts 1 + 0.5 beats.
            beats += readLength(length_);
        }
        return beats;
    }

    // Handles one command per turn until the text ends or, inside a repeat, until the closing
    // bracket. It leaves pos_ on that bracket for the caller to step over.
    void readSequence(bool inRepeat) {
        for (;;) {
            skipSpace();
            if (pos_ >= text_.size()) {
                if (inRepeat) {
                    ctx_.fail("a [ repeat is not closed");
                }
                return;
            }
            const char c = text_[pos_];
            if (c == ']') {
                if (!inRepeat) {
                    ctx_.fail("] without [");
                }
                return;
            }
            ++pos_;
            const char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (c == '[') {
                const std::size_t body = pos_;
                readSequence(true);
                ++pos_;  // ']'
                // The count stands behind the body, so the first pass has already been played when
                // it is read. Without a count the body plays twice; 0 and 1 both leave the single
                // pass.
                const int times = digitAhead() ? readInt() : 2;
                const std::size_t resume = pos_;
                // Replays the body by parsing it again, which also replays nested repeats. Octave,
                // length and the other settings carry over between passes: "[c >]3" entered in
                // octave 4 plays c in octaves 4, 5 and 6 and goes on in octave 7.
                for (int i = 1; i < times; ++i) {
                    pos_ = body;
                    readSequence(true);
                }
                // A replay ends with pos_ on the closing bracket again, so jump past the count
                // that was already read.
                pos_ = resume;
            } else if (lc >= 'a' && lc <= 'g') {
                // Semitones above c, where an octave begins; that is why a and b have the largest
                // values.
                static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
                int semitone = semis[lc - 'a'];
                while (pos_ < text_.size() &&
                       (text_[pos_] == '+' || text_[pos_] == '#' || text_[pos_] == '-')) {
                    semitone += text_[pos_++] == '-' ? -1 : 1;
                }
                const double beats = readLength(length_);
                // The a of octave 4 is 5 * 12 + 9 = 69, the MIDI note of 440 Hz. Accidentals may
                // cross the octave: "c-" in octave 4 gives 59, the b below it.
                const int midi = (octave_ + 1) * 12 + semitone;
                Note n;
                n.start = beat_ * secondsPerBeat_;
                // The gate shortens only the held time, while beat_ moves on by the full length.
                // With q7 a quarter note at tempo 120 is held for 0.4375 of its 0.5 seconds.
                n.held = beats * secondsPerBeat_ * gate_;
                n.frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
                n.velocity = velocity_ / 15.0;
                n.instrument = instrument_;
                if (instrument_ < 0) {
                    ctx_.fail("a note comes before any @instrument");
                }
                out_.push_back(n);
                beat_ += beats;
            } else if (lc == 'r') {
                beat_ += readLength(length_);
            } else if (lc == 'o') {
                octave_ = readInt();
            } else if (c == '>') {
                ++octave_;
            } else if (c == '<') {
                --octave_;
            } else if (lc == 'l') {
                length_ = readLength(length_);
            } else if (lc == 'v') {
                velocity_ = readInt();
                // Only the upper end is tested, as readInt takes no minus sign.
                if (velocity_ > 15) {
                    ctx_.fail("velocity is 0..15");
                }
            } else if (lc == 'q') {
                const int q = readInt();
                if (q < 1 || q > 8) {
                    ctx_.fail("q is 1..8 (eighths of the note held)");
                }
                gate_ = q / 8.0;
            } else if (c == '@') {
                std::string name;
                while (
                    pos_ < text_.size() &&
                    (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) {
                    name += text_[pos_++];
                }
                // Cleared so that the test after the loop can tell when no name matched. If two
                // instruments share a name the later one wins, because the loop does not stop at a
                // match.
                instrument_ = -1;
                for (std::size_t i = 0; i < instruments_.size(); ++i) {
                    if (instruments_[i].name == name) {
                        instrument_ = static_cast<int>(i);
                    }
                }
                if (instrument_ < 0) {
                    ctx_.fail("unknown instrument @" + name);
                }
            } else {
                ctx_.fail(std::string("unexpected \"") + c + "\" in a track");
            }
        }
    }

    const Context& ctx_;
    const std::vector<Instrument>& instruments_;
    double secondsPerBeat_;
    std::vector<Note>& out_;
    std::string text_;
    std::size_t pos_ = 0;
    double beat_ = 0;
    // Measured in beats, so a track starts with eighth notes as its default.
    double length_ = 0.5;
    int octave_ = 4;
    int velocity_ = 12;
    double gate_ = 7.0 / 8.0;
    int instrument_ = -1;
};

}  // namespace

Score Score::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path + ": cannot open the score");
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

Score Score::parse(const std::string& text, const std::string& name) {
    Score s;
    Context ctx{name};
    double tempo = 120;
    double bars = 0;
    double tail = 0.5;
    // The map sorts tracks by name, so this list keeps the order of first appearance. The notes
    // therefore come out grouped by track, not sorted by start time.
    std::vector<std::string> order;
    std::map<std::string, std::string> tracks;
    std::map<std::string, int> trackLine;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        ++ctx.line;
        // Everything from # on is dropped, in track lines too, so a score writes its sharps with
        // +.
        const auto hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) {
            continue;
        }
        std::string rest;
        std::getline(in, rest);
        if (word == "tempo") {
            tempo = toNumber(ctx, rest.substr(rest.find_first_not_of(' ')), "tempo");
            if (tempo < 20 || tempo > 400) {
                ctx.fail("tempo is 20..400 beats per minute");
            }
        } else if (word == "loop") {
            s.loop_ = true;
        } else if (word == "length" || word == "tail" || word == "peak") {
            std::istringstream v(rest);
            std::string value;
            v >> value;
            const double x = toNumber(ctx, value, word);
            (word == "length" ? bars : word == "tail" ? tail : s.peak_) = x;
        } else if (word == "echo") {
            std::istringstream v(rest);
            std::string d;
            std::string f;
            v >> d >> f;
            s.echoDelay_ = toNumber(ctx, d, "echo delay");
            s.echoFeedback_ = toNumber(ctx, f, "echo feedback");
            if (s.echoFeedback_ < 0 || s.echoFeedback_ >= 0.9) {
                ctx.fail("echo feedback is 0..0.9");
            }
        } else if (word == "instrument") {
            std::istringstream v(rest);
            s.instruments_.push_back(parseInstrument(ctx, v));
        } else if (word == "track") {
            const auto colon = rest.find(':');
            if (colon == std::string::npos) {
                ctx.fail("track needs \"track name: notes\"");
            }
            std::istringstream n(rest.substr(0, colon));
            std::string trackName;
            n >> trackName;
            if (tracks.count(trackName) == 0) {
                order.push_back(trackName);
                trackLine[trackName] = ctx.line;
            }
            // Lines that repeat a track name continue that track. Mistakes in its notation are
            // reported with the number of the track's first line, the only one kept.
            tracks[trackName].append(1, ' ').append(rest, colon + 1);
        } else {
            ctx.fail("unknown statement \"" + word + "\"");
        }
    }
    if (s.peak_ <= 0 || s.peak_ > 0.98) {
        ctx.fail("peak must be above 0 and at most 0.98 (no clipping)");
    }
    double longest = 0;
    for (const auto& t : order) {
        Context tc{name, trackLine[t]};
        TrackReader reader(tc, s.instruments_, tempo, s.notes_);
        reader.read(tracks[t]);
        longest = std::max(longest, reader.finish() * 60.0 / tempo);
    }
    if (s.notes_.empty()) {
        ctx.fail("the score has no notes");
    }
    if (s.loop_) {
        // "length 16" at tempo 150 gives 16 * 4 * 60 / 150 = 25.6 seconds. Without a positive
        // length the longest track sets the loop, and its closing rests count.
        s.length_ = bars > 0 ? bars * 4 * 60.0 / tempo : longest;
    } else {
        // A one-shot is measured from the latest end of a held note in any track, so closing rests
        // add nothing to it.
        double end = 0;
        for (const Note& n : s.notes_) {
            end = std::max(end, n.start + n.held);
        }
        s.length_ = end + tail;
    }
    return s;
}

}  // namespace plovantis::assets
