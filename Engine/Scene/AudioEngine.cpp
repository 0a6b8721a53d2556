/*
 * Owns the one audio backend in use.
 */
#include "Engine/Scene/AudioEngine.h"

#include "Engine/Scene/SilentAudio.h"

namespace pe {
namespace {
std::unique_ptr<AudioBackend>& current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
    return backend;
}
}  // namespace

AudioBackend& AudioEngine::get() {
    return *current();
}

// The caller receives the old backend and decides when it is destroyed.
std::unique_ptr<AudioBackend> AudioEngine::install(std::unique_ptr<AudioBackend> backend) {
    std::unique_ptr<AudioBackend> previous = std::move(current());
    // The holder must not stay null, because get() dereferences it unchecked.
    current() = backend ? std::move(backend) : std::make_unique<SilentAudio>();
    return previous;
}

}  // namespace pe
