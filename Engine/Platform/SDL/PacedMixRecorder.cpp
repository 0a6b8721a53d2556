#include "Engine/Platform/SDL/PacedMixRecorder.h"

#include <SDL_mixer.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "Engine/Base/Log.h"
#include "Engine/Base/StagedOutputFile.h"

namespace pe {
namespace {

// Real time the main thread waits for one catch-up before it gives up on the recording; the
// audio thread needs well under a millisecond per buffer.
constexpr auto kStallTimeout = std::chrono::seconds(10);

// SDL_mixer does not name its device. SDL numbers open devices from 1 (16 at most); the one
// that is not stopped is the mixer's, provided it is the only open device of the process.
SDL_AudioDeviceID findMixerDevice() {
    SDL_AudioDeviceID found = 0;
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) {
            if (found != 0) {
                return 0;  // two candidates: cannot tell which one mixes
            }
            found = id;
        }
    }
    return found;
}

}  // namespace

std::unique_ptr<PacedMixRecorder> PacedMixRecorder::start(const std::string& file) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) {
        platformLogError("PacedMixRecorder: the mixer is not open");
        return nullptr;
    }
    const SDL_AudioDeviceID device = findMixerDevice();
    if (device == 0) {
        platformLogError("PacedMixRecorder: cannot tell which audio device the mixer plays on");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<StagedOutputFile> out = StagedOutputFile::open(file, error);
    if (!out) {
        platformLogError("PacedMixRecorder: %s", error.c_str());
        return nullptr;
    }
    std::unique_ptr<PacedMixRecorder> r(new PacedMixRecorder());
    r->device_ = device;
    r->file_ = out->stream();
    r->out_ = std::move(out);
    r->path_ = file;
    r->rate_ = rate;
    r->frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    // Freeze the mixer: nothing it mixed before this point is recorded, and from here on it
    // mixes only inside advanceTo.
    SDL_LockAudioDevice(device);
    r->locked_ = true;
    SDL_PauseAudioDevice(device, 1);
    Mix_SetPostMix(&PacedMixRecorder::postMix, r.get());
    return r;
}

PacedMixRecorder::~PacedMixRecorder() {
    finish();
}

void SDLCALL PacedMixRecorder::postMix(void* self, Uint8* stream, int len) {
    // On the audio thread, inside the device lock.
    auto* r = static_cast<PacedMixRecorder*>(self);
    std::lock_guard<std::mutex> lock(r->mutex_);
    if (!r->writeFailed_ && !r->stalled_ && len > 0) {
        const auto bytes = static_cast<std::size_t>(len);
        if (std::fwrite(stream, 1, bytes, r->file_) != bytes) {
            r->writeFailed_ = true;
            r->writeError_ = errno;
        } else {
            r->frames_ += bytes / static_cast<std::size_t>(r->frameBytes_);
        }
    }
    if (r->frames_ >= r->target_ || r->writeFailed_ || r->stalled_) {
        // From the audio thread SDL takes no lock here; the next turn of its loop writes
        // silence to the device instead of calling the mixer.
        SDL_PauseAudioDevice(r->device_, 1);
        r->caughtUp_.notify_all();
    }
}

void PacedMixRecorder::advanceTo(double seconds) {
    if (file_ == nullptr || !(seconds > 0.0)) {
        return;
    }
    const auto target = static_cast<std::uint64_t>(std::llround(seconds * rate_));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (writeFailed_ || stalled_ || frames_ >= target) {
            return;
        }
        target_ = target;
    }
    SDL_PauseAudioDevice(device_, 0);
    SDL_UnlockAudioDevice(device_);
    locked_ = false;
    bool caughtUp = false;
    bool writeFailed = false;
    int writeError = 0;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        caughtUp = caughtUp_.wait_for(lock, kStallTimeout,
                                      [this] { return frames_ >= target_ || writeFailed_; });
        writeFailed = writeFailed_;
        writeError = writeError_;
        if (!caughtUp) {
            stalled_ = true;  // the callback pauses the device if it ever comes back
        }
    }
    if (!caughtUp) {
        // The audio thread may be stuck inside the lock: leave the device unlocked.
        platformLogError("PacedMixRecorder: the mixer stopped mixing; %s ends at %.3f s",
                         path_.c_str(), static_cast<double>(framesWritten()) / rate_);
        return;
    }
    SDL_LockAudioDevice(device_);
    locked_ = true;
    if (writeFailed) {
        platformLogError("PacedMixRecorder: cannot write %s: %s", path_.c_str(),
                         std::strerror(writeError));
    }
}

std::uint64_t PacedMixRecorder::framesWritten() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
}

bool PacedMixRecorder::ok() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !writeFailed_ && !stalled_ && !closeFailed_;
}

bool PacedMixRecorder::finish() {
    if (file_ == nullptr) {
        return ok();
    }
    // Taking the device lock waits for a running callback; none runs after this.
    Mix_SetPostMix(nullptr, nullptr);
    if (locked_) {
        SDL_UnlockAudioDevice(device_);  // the device stays paused
        locked_ = false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    file_ = nullptr;
    if (writeFailed_ || stalled_) {
        out_->abandon();  // already reported
    } else if (std::string error; !out_->commit(error)) {
        platformLogError("PacedMixRecorder: %s", error.c_str());
        closeFailed_ = true;
    }
    out_.reset();
    return !writeFailed_ && !stalled_ && !closeFailed_;
}

}  // namespace pe
