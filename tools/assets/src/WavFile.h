// Writes 16-bit PCM mono WAV files.
#pragma once

#include <string>
#include <vector>

namespace plovantis::assets {

class WavFile {
  public:
    // Samples in -1..1; throws std::runtime_error naming the file when it cannot be written.
    static void write(const std::string& path, const std::vector<float>& samples, int sampleRate);
};

}  // namespace plovantis::assets
