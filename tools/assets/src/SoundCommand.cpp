// The sound step: score -> synthesizer -> WAV, and MP3 through lame when the name ends in .mp3.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "Commands.h"
#include "Manifest.h"
#include "Process.h"
#include "Score.h"
#include "Synthesizer.h"
#include "WavFile.h"

namespace plovantis::assets {
namespace fs = std::filesystem;

namespace {
// Used for both rendering and the WAV header; if the two differed, the sound would play at the
// wrong speed and pitch.
constexpr int kSampleRate = 44100;
}

// The checks against the manifest come before rendering and before any folder or file is made, so
// a rejected sound leaves existing output untouched.
void buildSound(const Options& opt) {
    const Manifest m = Manifest::load(opt.get("manifest"));
    const SoundSpec* spec = m.findSound(opt.get("sound"));
    if (spec == nullptr) {
        throw std::runtime_error("no sound " + opt.get("sound") + " in the manifest");
    }
    const Score score = Score::load(opt.get("scores") + "/" + spec->score);
    // Rendering follows the score's own loop flag, so a mismatch would fold a one-shot's tail or
    // fade out a loop.
    if (score.loops() != spec->loop) {
        throw std::runtime_error(spec->score + (spec->loop ? " must" : " must not") +
                                 " say \"loop\": the manifest gives sound " + spec->name +
                                 (spec->loop ? " as a loop" : " as a one-shot"));
    }
    const double seconds = score.length();
    // Both limits are inclusive: with 1..2 s allowed, a score of exactly 2 s passes.
    if (seconds < spec->minSeconds || seconds > spec->maxSeconds) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "sound %s lasts %.2f s but the manifest allows %.2f..%.2f s",
                      spec->name.c_str(), seconds, spec->minSeconds, spec->maxSeconds);
        throw std::runtime_error(buf);
    }
    const std::vector<float> samples = Synthesizer::render(score, kSampleRate);
    const fs::path out = fs::path(opt.get("out")) / spec->name;
    fs::create_directories(out.parent_path());
    // The comparison is case-sensitive, and a name with a different extension goes through the
    // encoder.
    if (out.extension() == ".wav") {
        WavFile::write(out.string(), samples, kSampleRate);
    } else {
        // Temporary files sit beside the target: BGM_Title.mp3 is encoded from
        // BGM_Title.mp3.part.wav into BGM_Title.mp3.part.
        const std::string wav = out.string() + ".part.wav";
        WavFile::write(wav, samples, kSampleRate);
        // Constant bit rate keeps decoders' length estimates exact; the LAME header carries the
        // encoder delay so gapless decoders loop the music without a pause.
        Process::run({opt.get("lame", "lame"), "--silent", "-m", "m", "-b",
                      spec->music ? "128" : "96", "-q", "2", wav, out.string() + ".part"});
        fs::remove(wav);
        // Renaming last means the encoder never writes to the final name itself.
        fs::rename(out.string() + ".part", out);
    }
    std::printf("sound %s: %.2f s%s\n", spec->name.c_str(), seconds, spec->loop ? ", loops" : "");
}

}  // namespace plovantis::assets
