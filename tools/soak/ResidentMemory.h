#pragma once

#include <cstdint>

// The process's resident memory in bytes, from /proc/self/statm (resident pages × page size);
// 0 where that file cannot be read.
std::uint64_t residentBytes();

// Bytes of heap the program holds now: the sanitizer allocator's count under AddressSanitizer
// (freed blocks in its quarantine are not counted), else the C library's (mallinfo2).
std::uint64_t liveHeapBytes();
