#pragma once

#include <cstdio>

class DataManager;

// The per-update trace of a run, one CSV line per DataManager::update:
// frame,time,x,y,velocityY,actionType,movieType,movieStatus,scrolled
// `frame` counts the updates from 0; `time` is the start of the display frame in which the
// update ran, in seconds from the start of the run. The simulation tools and the game screen
// write it with this one writer, so their traces compare as text.
class RunTrace {
  public:
    // Writes to `out` (not owned); nullptr writes nothing.
    explicit RunTrace(std::FILE* out) : out_(out) {}

    void writeHeader();
    void writeLine(int frame, double time, const DataManager& manager);
    // False once any write failed (a full disk, a closed pipe).
    bool ok() const { return ok_; }

  private:
    std::FILE* out_;
    bool ok_ = true;
};
