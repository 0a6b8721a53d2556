#pragma once

#include <cstdint>

// Heap allocations made through C++ operator new in this program since it started (the
// benchmark binaries replace the global operator new to count them). SDL's and the GL
// driver's own malloc calls are not in it.
namespace bench {

std::uint64_t allocationCount();

}  // namespace bench
