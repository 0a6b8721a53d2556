// Renders a score into mono samples in -1..1 at the given rate. Loops come out periodic: the
// release tails and echoes that run past the loop's end are folded into its start, so the last
// sample leads into the first without a step. One-shots end in silence.
#pragma once

#include <vector>

#include "Score.h"

namespace plovantis::assets {

class Synthesizer {
  public:
    static std::vector<float> render(const Score& score, int sampleRate);
};

}  // namespace plovantis::assets
