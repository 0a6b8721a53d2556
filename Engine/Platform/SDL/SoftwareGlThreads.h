#pragma once

#include <string>

// Mesa's software rasteriser (llvmpipe) starts one thread per processor by default, and at
// 640 × 960 those threads spin more than they fill: a measured run took 179 % of a core with
// the default and 135 % with 2, at the same frame rate. Before the GL context is made the platform
// sets LP_NUM_THREADS to a small count unless the player has set it; only Mesa's software
// rasterisers read it, so a hardware driver is untouched. Desktop builds only (the web and
// phone builds never run Mesa's rasteriser in-process).
class SoftwareGlThreads {
  public:
    static constexpr const char* kVariable = "LP_NUM_THREADS";

    // The count for a machine of `processors` hardware threads: one less than there are,
    // 1 to 2 (one thread fills the screen in time; the second absorbs a large clear).
    static int choose(unsigned processors);

    // Sets kVariable to choose(processors) when the environment does not have it (an empty
    // value counts as set: the player's own); answers the value then in force.
    static std::string apply(unsigned processors);
};
