/*
 * Plays music and sound effects through SDL_mixer, on a sound card or into a recorded file, with a
 * limiter on the summed mix. Both factories work in the same order: SDL's audio system, the mixer,
 * the object, then the limiter, and a recording adds its recorder last. The play calls fetch their
 * sound through music() or chunk(), which load it on first use and keep it under the requested
 * name. The mixer plays straight from those kept objects, so playback is halted before they are
 * freed.
 */
#include "Engine/Platform/SDL/SdlMixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/Base/FileUtils.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/SDL/SdlResourceReader.h"

namespace {

// The music format by the file's extension, as Mix_LoadMUS picks it for a file name (a
// stream has no name: left to itself, SDL_mixer would guess from the first bytes).
Mix_MusicType musicTypeOf(const std::string& path) {
    // The comparison ignores case, so "theme.OGG" gives MUS_OGG. A name without a dot, or with
    // another extension, ends as MUS_NONE, which leaves the detection to SDL_mixer.
    const auto dot = path.find_last_of('.');
    const std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    if (SDL_strcasecmp(ext.c_str(), "mp3") == 0) {
        return MUS_MP3;
    }
    if (SDL_strcasecmp(ext.c_str(), "wav") == 0) {
        return MUS_WAV;
    }
    if (SDL_strcasecmp(ext.c_str(), "ogg") == 0) {
        return MUS_OGG;
    }
    return MUS_NONE;
}

}  // namespace

namespace pe {

bool SdlMixerAudio::openMixer(const char* device, int allowedChanges) {
    Mix_Init(MIX_INIT_MP3);
    // Asks for blocks of 1024 frames, about 23 ms at 44100 Hz. A change not listed in
    // allowedChanges is converted by SDL instead of being passed on to the mixer.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, device, allowedChanges) != 0) {
        platformLogError("SdlMixerAudio: cannot open the audio device: %s", Mix_GetError());
        // No SdlMixerAudio exists yet whose destructor would do this, so the Mix_Init above is
        // undone here.
        Mix_Quit();
        return false;
    }
    Mix_AllocateChannels(kChannels);
    return true;
}

bool SdlMixerAudio::startLimiter() {
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    // The device may have been opened with another rate or channel count than requested, so the
    // limiter is built from what the mixer really runs at.
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS) {
        platformLogError("SdlMixerAudio: the device plays format %#x, not 16-bit samples",
                         static_cast<unsigned>(format));
        return false;
    }
    limiter_ =
        std::make_unique<MixLimiter>(rate, channels, 1.0f / kHeadroom, kCeiling, kReleaseSeconds);
    if (Mix_RegisterEffect(MIX_CHANNEL_POST, &SdlMixerAudio::limit, nullptr, limiter_.get()) == 0) {
        platformLogError("SdlMixerAudio: no limiter on the mix: %s", Mix_GetError());
        limiter_.reset();
        return false;
    }
    // Music enters at half level, 0.5 * 128 = 64, and the limiter's makeup of 1 / 0.5 = 2 restores
    // it. This is set only once the limiter is registered, since without it music would stay at
    // half level.
    Mix_VolumeMusic(static_cast<int>(std::lround(kHeadroom * MIX_MAX_VOLUME)));
    return true;
}

void SDLCALL SdlMixerAudio::limit(int, void* stream, int length, void* limiter) {
    int channels = 0;
    int rate = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // The length is in bytes and a sample takes 2, so a stereo block of 4096 bytes is 4096 / (2 *
    // 2) = 1024 frames.
    const auto frames = static_cast<std::size_t>(length) / (2u * static_cast<unsigned>(channels));
    static_cast<MixLimiter*>(limiter)->process(static_cast<std::int16_t*>(stream), frames);
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::create() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platformLogError("SdlMixerAudio: no audio: %s", SDL_GetError());
        return nullptr;
    }
    if (!openMixer(nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE)) {
        return nullptr;
    }
    // The object is made only after the mixer is open, because its destructor closes the mixer
    // unconditionally.
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    if (!audio->startLimiter()) {
        return nullptr;  // the destructor closes the mixer
    }
    return audio;
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::createRecording(const std::string& file) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        // The disk driver sleeps between buffers unless told not to; pacing is the recorder's.
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
        // The override priority makes the disk driver win even over a driver chosen through the
        // environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a later start of the audio system chooses anew
        if (!started) {
            platformLogError("SdlMixerAudio: no disk audio: %s", SDL_GetError());
            return nullptr;
        }
    }
    // The audio system may have been running before this call, in which case the block above was
    // skipped and its driver can be a different one.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver == nullptr || std::strcmp(driver, "disk") != 0) {
        platformLogError("SdlMixerAudio: cannot record %s: audio already runs on %s", file.c_str(),
                         driver != nullptr ? driver : "no driver");
        return nullptr;
    }
    // The disk driver's own file gets extra silence while the recorder holds the mixer, so
    // it goes to the null device; the recording is the mixer's output itself. No format
    // changes: the file is exactly 44100 Hz, 16-bit, stereo.
#ifdef _WIN32
    const char* sink = "NUL";
#else
    const char* sink = "/dev/null";
#endif
    // The disk driver takes the device name as the path of the file it writes.
    if (!openMixer(sink, 0)) {
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    if (!audio->startLimiter()) {
        return nullptr;
    }
    audio->recorder_ = PacedMixRecorder::start(file);
    if (!audio->recorder_) {
        return nullptr;  // the destructor closes the mixer
    }
    return audio;
}

void SdlMixerAudio::advanceTo(double seconds) {
    if (recorder_) {
        recorder_->advanceTo(seconds);
    }
}

bool SdlMixerAudio::finishRecording() {
    // Without a recorder there is nothing that could be incomplete, so the answer is true.
    return !recorder_ || recorder_->finish();
}

SdlMixerAudio::~SdlMixerAudio() {
    recorder_.reset();  // releases the device before the mixer closes it
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks go before the resampled buffers, since a resampled chunk points into its buffer
    // without owning it.
    for (auto& [k, c] : chunks_) {
        Mix_FreeChunk(c);
    }
    for (auto& [k, buffer] : resampled_) {
        SDL_free(buffer);
    }
    for (auto& [k, m] : music_) {
        Mix_FreeMusic(m);
    }
    Mix_CloseAudio();
    Mix_Quit();
}

Mix_Music* SdlMixerAudio::music(const std::string& file) {
    if (auto it = music_.find(file); it != music_.end()) {
        return it->second;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    // The final 1 hands the stream to SDL_mixer, which closes it whether or not the load succeeds.
    Mix_Music* m =
        path.empty() ? nullptr
                     : Mix_LoadMUSType_RW(SdlResourceReader::openRWops(path), musicTypeOf(path), 1);
    if (m == nullptr) {
        platformLogError("SdlMixerAudio: cannot load music %s: %s", file.c_str(), Mix_GetError());
        // A failure is not remembered, so the next request for this file tries again.
        return nullptr;
    }
    music_[file] = m;
    return m;
}

Mix_Chunk* SdlMixerAudio::chunk(const std::string& file, float pitch) {
    // Pitches are keyed in thousandths: 1.5 becomes 1500, and 1.0004 becomes 1000 and so shares
    // the unaltered sound. Pitches that round to the same key share the copy made first.
    const int key = static_cast<int>(std::lround(pitch * 1000.0f));
    if (auto it = chunks_.find({file, key}); it != chunks_.end()) {
        return it->second;
    }
    if (key != 1000) {
        // A resampled copy: read the samples at `pitch` times the speed (linear).
        Mix_Chunk* base = chunk(file, 1.0f);
        // A pitch of zero or less cannot be resampled and falls back to the unaltered sound. A
        // missing file has already been logged by the inner call, which has key 1000 and so goes
        // no deeper.
        if (base == nullptr || pitch <= 0.0f) {
            return base;
        }
        int freq = 0;
        int channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        const int frameBytes = 2 * channels;  // AUDIO_S16SYS
        const std::size_t inFrames = base->alen / static_cast<Uint32>(frameBytes);
        // A higher pitch gives a shorter copy: 3000 frames at pitch 1.5 become 2000.
        const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / pitch);
        auto* out =
            static_cast<Uint8*>(SDL_malloc(outFrames * static_cast<std::size_t>(frameBytes)));
        const auto* in = reinterpret_cast<const Sint16*>(base->abuf);
        auto* o = reinterpret_cast<Sint16*>(out);
        for (std::size_t f = 0; f < outFrames; ++f) {
            const double src = static_cast<double>(f) * pitch;
            // Each output frame blends the two source frames around its position. At pitch 1.5,
            // frame 1 reads position 1.5: i0 = 1, i1 = 2, w = 0.5, the mean of both. The clamps
            // keep the last frames inside the source; an empty source has no output frames, so
            // inFrames - 1 is never evaluated.
            const auto i0 = std::min(static_cast<std::size_t>(src), inFrames - 1);
            const auto i1 = std::min(i0 + 1, inFrames - 1);
            const double w = src - static_cast<double>(i0);
            for (int c = 0; c < channels; ++c) {
                const double v =
                    in[i0 * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] *
                        (1.0 - w) +
                    in[i1 * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] * w;
                o[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                    static_cast<Sint16>(v);
            }
        }
        // Mix_QuickLoad_RAW neither copies nor owns the samples, and Mix_FreeChunk will not free
        // them. The buffer is therefore kept in resampled_ under the same key, to be released
        // after its chunk.
        Mix_Chunk* c = Mix_QuickLoad_RAW(
            out, static_cast<Uint32>(outFrames * static_cast<std::size_t>(frameBytes)));
        resampled_[{file, key}] = out;
        chunks_[{file, key}] = c;
        return c;
    }
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV_RW(SdlResourceReader::openRWops(path), 1);
    if (c == nullptr) {
        platformLogError("SdlMixerAudio: cannot load effect %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[{file, key}] = c;
    return c;
}

void SdlMixerAudio::preloadBackgroundMusic(const std::string& file) {
#if defined(__EMSCRIPTEN__)
    // The page fetches some music after the first frame (web/assemble_page.py): what has not
    // arrived yet is loaded when it is first played.
    if (FileUtils::getInstance().fullPathForFilename(file).empty()) {
        // Leaving here avoids a logged load error for a file that is merely late;
        // playBackgroundMusic looks it up again.
        return;
    }
#endif
    music(file);
}

void SdlMixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (Mix_Music* m = music(file)) {
        // Music counts plays, so 1 means once, while Mix_PlayChannel in playEffect counts repeats,
        // so 0 means once. In both, -1 loops without end.
        Mix_PlayMusic(m, loop ? -1 : 1);
    }
}

void SdlMixerAudio::stopBackgroundMusic() {
    Mix_HaltMusic();
}
void SdlMixerAudio::pauseBackgroundMusic() {
    Mix_PauseMusic();
}
void SdlMixerAudio::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

bool SdlMixerAudio::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic still reports paused music as playing, hence the second test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudio::preloadEffect(const std::string& file) {
    chunk(file, 1.0f);
}

unsigned SdlMixerAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                   float gain) {
    Mix_Chunk* c = chunk(file, pitch);
    if (c == nullptr) {
        return 0;
    }
    // The mixer picks the first free channel. With all 32 busy it returns -1, and the effect is
    // dropped with id 0.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return 0;
    }
    // Volume stays with a channel from one play to the next, so it is set for each play, and only
    // now that the channel is known. Full gain gives 1 * 0.5 * 128 = 64.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * kHeadroom *
                                                     MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, and the centre
    // leaves both at 255.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    channelIds_[channel] = nextId_++;
    return channelIds_[channel];
}

void SdlMixerAudio::stopEffect(unsigned id) {
    for (int ch = 0; ch < kChannels; ++ch) {
        // Channels that have not played yet hold id 0, the same value playEffect returns on
        // failure, so 0 must match nothing. An id whose sound has ended can still match until its
        // channel is reused; halting the idle channel then does nothing.
        if (channelIds_[ch] == id && id != 0) {
            Mix_HaltChannel(ch);
        }
    }
}

void SdlMixerAudio::pauseAllEffects() {
    Mix_Pause(-1);
}
void SdlMixerAudio::resumeAllEffects() {
    Mix_Resume(-1);
}
void SdlMixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlMixerAudio::unloadEffect(const std::string& file) {
    // Halts every channel, effects from other files included, so that none is reading samples
    // about to be freed.
    Mix_HaltChannel(-1);
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->first.first == file) {
            // The same file may be kept at several pitches, and each entry goes. The chunk is
            // freed before its buffer, and the unaltered sound has no entry in resampled_.
            Mix_FreeChunk(it->second);
            if (auto r = resampled_.find(it->first); r != resampled_.end()) {
                SDL_free(r->second);
                resampled_.erase(r);
            }
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pe
