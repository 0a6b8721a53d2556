#pragma once

#include <memory>

#include "Engine/Scene/AudioBackend.h"

namespace pe {

// Where the game reaches the audio backend: the silent one until the platform installs its
// own at start.
class AudioEngine {
  public:
    static AudioBackend& get();
    // Installs a backend and returns the previous one (nullptr installs the silent one).
    static std::unique_ptr<AudioBackend> install(std::unique_ptr<AudioBackend> backend);
};

}  // namespace pe
