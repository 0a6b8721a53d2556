/*
 * Mixes the notes of a score into one buffer of doubles, then turns that buffer into the finished
 * sound. Each note passes through pitch modulation, an oscillator, optional filters and an
 * envelope, and may ring on past the score's length. The end is then folded onto the start for a
 * loop, or cut and faded for a one-shot, with echo added on the way and the peak scaled last. One
 * noise generator serves the whole score, so the order of the notes affects the samples.
 */
#include "Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace plovantis::assets {
namespace {

// Band-limited step correction (polyBLEP): t is the phase in periods, dt the step per sample.
double blep(double t, double dt) {
    // Just after a jump the correction goes from -1 at t = 0 to 0 at t = dt; the branch below
    // rises from 0 to 1 just before it. A square wave stepping from -1 to 1 therefore meets at 0
    // from both sides.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Keeps the fraction, also for negative input: -0.25 becomes 0.75.
double wrap(double x) {
    return x - std::floor(x);
}

// An attack, decay or release of 0 skips its division. The release starts from the level reached
// when the note ends: with attack 0.1 and held 0.05, it falls from 0.5 and not from the sustain
// level.
double envelope(const Instrument& ins, double t, double held) {
    auto level = [&](double u) {
        if (u < ins.attack) {
            return u / ins.attack;
        }
        const double d = u - ins.attack;
        if (d < ins.decay) {
            return 1.0 - (1.0 - ins.sustain) * (d / ins.decay);
        }
        return ins.sustain;
    };
    if (t < held) {
        return level(t);
    }
    const double r = t - held;
    return r >= ins.release ? 0.0 : level(held) * (1.0 - r / ins.release);
}

// Deterministic noise source: the same score always renders the same samples.
class Noise {
  public:
    // This shift sequence never turns a nonzero state into 0, so results stay strictly between -1
    // and 1.
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

  private:
    std::uint32_t state_ = 0x2545f491u;
};

void renderNote(const Instrument& ins, const Note& n, int rate, std::vector<double>& out,
                Noise& noise) {
    const double sr = static_cast<double>(rate);
    const auto first = static_cast<std::size_t>(std::llround(n.start * sr));
    const auto count = static_cast<std::size_t>(std::ceil((n.held + ins.release) * sr));
    // The buffer only grows, so notes may come in any order and release tails are kept for the
    // folding or cutting in render.
    if (out.size() < first + count) {
        out.resize(first + count, 0.0);
    }
    // One-pole smoothing factor; 1.0 makes the filter follow its input exactly, which turns it
    // off.
    const double lpA =
        ins.lowpass > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * ins.lowpass / sr) : 1.0;
    const double hpA =
        ins.highpass > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * ins.highpass / sr) : 0.0;
    double phase = 0;
    double lp = 0;
    double hpState = 0;
    // Drawn for every note whatever its wave, so adding a note shifts the noise heard in later
    // ones.
    double held = noise.next();
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sr;
        double semis = 0;
        if (n.held > 0 && ins.slide != 0) {
            semis += ins.slide * std::min(1.0, t / n.held);
        }
        if (ins.drop != 0 && t < ins.dropTime) {
            // The drop shrinks with the square of the time left: halfway through, 12 semitones
            // have become 3.
            const double k = 1.0 - t / ins.dropTime;
            semis += ins.drop * k * k;
        }
        if (ins.vibrato != 0 && t > ins.vibratoDelay) {
            const double fade = std::min(1.0, (t - ins.vibratoDelay) / 0.1);
            semis += ins.vibrato * fade * std::sin(2.0 * std::numbers::pi * ins.vibratoRate * t);
        }
        if (!ins.arpeggio.empty()) {
            const auto step = static_cast<std::size_t>(t * ins.arpeggioRate);
            semis += ins.arpeggio[step % ins.arpeggio.size()];
        }
        // The offsets are summed in semitones, so +12 doubles the frequency.
        const double f = n.frequency * std::pow(2.0, semis / 12.0);
        double v = 0;
        switch (ins.wave) {
            case Instrument::Wave::Square: {
                const double dt = f / sr;
                v = phase < ins.duty ? 1.0 : -1.0;
                v += blep(phase, dt);
                // The falling edge lies at phase = duty; shifting the phase puts it at 0, and the
                // minus sign matches the downward step.
                v -= blep(wrap(phase - ins.duty + 1.0), dt);
                break;
            }
            case Instrument::Wave::Saw:
                v = 2.0 * phase - 1.0 - blep(phase, f / sr);
                break;
            case Instrument::Wave::Triangle:
                v = 4.0 * std::fabs(phase - 0.5) - 1.0;
                break;
            case Instrument::Wave::Sine:
                v = std::sin(2.0 * std::numbers::pi * phase);
                break;
            case Instrument::Wave::Noise:
                // Sample-and-hold noise: a higher note holds each value for a shorter time.
                v = held;
                break;
        }
        const double before = phase;
        phase = wrap(phase + (ins.wave == Instrument::Wave::Noise ? 16.0 * f : f) / sr);
        // A phase that got smaller has wrapped. At 100 Hz this happens about 1600 times a second.
        if (ins.wave == Instrument::Wave::Noise && phase < before) {
            held = noise.next();
        }
        lp += lpA * (v - lp);
        v = lp;
        if (hpA > 0) {
            // hpState follows the slow part of the signal, and subtracting it leaves the high
            // part.
            hpState += hpA * (v - hpState);
            v -= hpState;
        }
        out[first + i] += v * envelope(ins, t, n.held) * ins.volume * n.velocity;
    }
}

}  // namespace

std::vector<float> Synthesizer::render(const Score& score, int sampleRate) {
    const double sr = static_cast<double>(sampleRate);
    const auto length = static_cast<std::size_t>(std::llround(score.length() * sr));
    std::vector<double> dry(length, 0.0);
    Noise noise;
    for (const Note& n : score.notes()) {
        renderNote(score.instruments()[static_cast<std::size_t>(n.instrument)], n, sampleRate, dry,
                   noise);
    }
    std::vector<double> mix;
    const auto delay = static_cast<std::size_t>(std::llround(score.echoDelay() * sr));
    if (score.loops()) {
        // Fold everything past the loop's end back onto its start.
        std::vector<double> ring(length, 0.0);
        for (std::size_t i = 0; i < dry.size(); ++i) {
            // With a length of 1000, sample 1200 is added to ring[200].
            ring[i % length] += dry[i];
        }
        mix = ring;
        if (delay > 0 && score.echoFeedback() > 0) {
            // A circular echo, run until its feedback has died away, stays periodic.
            const double fb = score.echoFeedback();
            int passes = 1;
            // Counts echoes until their gain is 1e-4 or less: feedback 0.5 gives 14, and the line
            // below makes it 15.
            for (double g = fb; g > 1e-4; g *= fb) {
                ++passes;
            }
            passes = std::min(passes + 1, 64);
            for (int p = 0; p < passes; ++p) {
                for (std::size_t i = 0; i < length; ++i) {
                    // The index wraps backwards, so the start of the loop receives echoes of its
                    // end.
                    mix[i] = ring[i] + fb * mix[(i + length - delay % length) % length];
                }
            }
        }
    } else {
        dry.resize(std::max(length, dry.size()), 0.0);
        mix = dry;
        if (delay > 0 && score.echoFeedback() > 0) {
            for (std::size_t i = delay; i < mix.size(); ++i) {
                // Going upwards, mix[i - delay] already contains its own echo, which makes the
                // echo repeat.
                mix[i] += score.echoFeedback() * mix[i - delay];
            }
        }
        mix.resize(length);
        // The last 30 ms fade out so the sound ends at rest whatever the tail held.
        const auto fade = std::min(mix.size(), static_cast<std::size_t>(0.03 * sr));
        for (std::size_t i = 0; i < fade; ++i) {
            // i counts back from the end: the last sample is multiplied by 0.
            mix[mix.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
        }
    }
    double peak = 0;
    double mean = 0;
    for (double v : mix) {
        mean += v;
    }
    mean /= static_cast<double>(std::max<std::size_t>(1, mix.size()));
    if (score.loops()) {
        for (double& v : mix) {
            v -= mean;  // no DC step between two plays of the loop
        }
    }
    // Measured after the mean is removed, since that shifts the peaks.
    for (double v : mix) {
        peak = std::max(peak, std::fabs(v));
    }
    // A silent mix gets gain 0 instead of a division by zero.
    const double gain = peak > 0 ? score.peak() / peak : 0.0;
    std::vector<float> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        out[i] = static_cast<float>(mix[i] * gain);
    }
    return out;
}

}  // namespace plovantis::assets
