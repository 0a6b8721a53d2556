#pragma once

#include <cstdint>

namespace pe {

// Counters the engine keeps for tests and benchmarks. Reset them freely; they only grow.
struct EngineStats {
    // World transforms computed during traversal (0 in a frame where nothing moved).
    std::uint64_t transformRecomputes = 0;
    // drawQuads calls of the last finished frame, and of all frames.
    std::uint32_t batchesLastFrame = 0;
    std::uint32_t quadsLastFrame = 0;
    std::uint64_t batchesTotal = 0;
    // Frames whose drawing was the frame before's, so nothing was submitted or presented.
    std::uint64_t framesRepeated = 0;

    static EngineStats& get();
    void reset() { *this = EngineStats{}; }
};

}  // namespace pe
