#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

class StagedOutputFile;

namespace pe {

// Writes SDL_mixer's mixed output (the post-mix stream, in the format the device was opened in)
// to a raw file, with the mixing paced by a clock (seconds) instead of by the device.
//
// The mixer's device is kept paused and locked by the calling (main) thread, so the mixer's
// state does not advance and main-thread mixer calls never race with it. advanceTo(t) unpauses
// and unlocks it and waits while it mixes whole device buffers; the post-mix callback pauses
// it again (from the audio thread) as soon as the frames written reach t × rate, so no buffer
// beyond that is mixed. After advanceTo(t) returns, the file holds F frames with
// t × rate <= F < t × rate + one buffer; a sound started after that call begins at frame F.
// So frame n of the file is game time n / rate, sounds starting late by less than one buffer
// (1024 frames at 44100 Hz: 23.2 ms). The output is the same, bit for bit, for the same
// sequence of calls and clock times.
//
// Only for a mixer opened on a driver that does not wait for hardware (SDL's disk driver with
// SDL_DISKAUDIODELAY=0 writing to a throwaway sink): the device's own output holds extra
// silence while paused and is not the recording. Main thread only, one per process.
class PacedMixRecorder {
  public:
    // Starts recording the open mixer into `file`, which appears (replacing what was there)
    // only when finish() succeeds (StagedOutputFile). nullptr (logged) when the file cannot be
    // made or the mixer's device cannot be found. Installs the mixer's post-mix callback.
    static std::unique_ptr<PacedMixRecorder> start(const std::string& file);
    // finish().
    ~PacedMixRecorder();
    PacedMixRecorder(const PacedMixRecorder&) = delete;
    PacedMixRecorder& operator=(const PacedMixRecorder&) = delete;

    // Lets the mixer run until the file holds at least `seconds` × rate frames. Times that go
    // backwards change nothing.
    void advanceTo(double seconds);

    // Sample frames written so far.
    std::uint64_t framesWritten() const;
    int rate() const { return rate_; }
    // False after a write error or a stalled mixer (both logged once); recording then stops.
    bool ok() const;
    // Stops recording: removes the callback, releases the device (still paused), closes the
    // file and puts it at its path. Returns ok() including the close; later calls change
    // nothing. After a failure the path keeps what was there.
    bool finish();

  private:
    PacedMixRecorder() = default;
    static void SDLCALL postMix(void* self, Uint8* stream, int len);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<StagedOutputFile> out_;
    std::FILE* file_ = nullptr;  // out_'s stream while recording
    std::string path_;
    int rate_ = 0;
    int frameBytes_ = 0;
    bool locked_ = false;  // the main thread holds the device lock

    mutable std::mutex mutex_;  // guards the members below, shared with the audio thread
    std::condition_variable caughtUp_;
    std::uint64_t frames_ = 0;
    std::uint64_t target_ = 0;
    bool writeFailed_ = false;
    int writeError_ = 0;  // errno of the failed write
    bool stalled_ = false;
    bool closeFailed_ = false;
};

}  // namespace pe
