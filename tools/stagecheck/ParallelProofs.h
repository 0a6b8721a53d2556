#pragma once

#include <vector>

#include "tools/stagecheck/ProofJob.h"

// Runs proofs in parallel worker processes (ForkPool). Results come back in the order of the
// jobs. A progress line per proof goes to stderr.
class ParallelProofs {
  public:
    ParallelProofs() = delete;
    // workers 0: one per processor.
    static std::vector<ProofResult> run(const std::vector<ProofJob>& jobs, int workers);
};
