/*
 * Picks a small thread count and puts it in the process environment, where a value already present
 * wins.
 */
#include "Engine/Platform/SDL/SoftwareGlThreads.h"

#include <algorithm>
#include <cstdlib>

int SoftwareGlThreads::choose(unsigned processors) {
    // 0 processors give -1, lifted to 1; 8 give 7, cut to 2.
    const int others = static_cast<int>(std::min(processors, 64u)) - 1;
    return std::clamp(others, 1, 2);
}

std::string SoftwareGlThreads::apply(unsigned processors) {
    if (const char* own = std::getenv(kVariable)) {
        return own;
    }
    const std::string chosen = std::to_string(choose(processors));
    setenv(kVariable, chosen.c_str(), 0);
    return chosen;
}
