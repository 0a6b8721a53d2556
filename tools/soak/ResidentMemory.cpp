/*
 * Measures the process's memory in two ways for the soak checkpoints: what the kernel keeps in RAM
 * for it, and what the allocator in use has handed out.
 */
#include "tools/soak/ResidentMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::uint64_t residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) {
        return 0;
    }
    unsigned long long size = 0;
    unsigned long long resident = 0;
    const int read = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    if (read != 2) {
        return 0;
    }
    // The kernel counts in pages: with 4096-byte pages, 25,000 resident pages make 102,400,000
    // bytes, about 97.7 MiB.
    return static_cast<std::uint64_t>(resident) *
           static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

std::uint64_t liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<std::uint64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<std::uint64_t>(mallinfo2().uordblks);
#endif
}
