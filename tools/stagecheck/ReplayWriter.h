#pragma once

#include <string>
#include <vector>

#include "tools/stagecheck/ProofJob.h"
#include "tools/stagecheck/StageFile.h"

// Stores one touch script per stage and mode, "replays/STAGE_<n>_mode<m>.touches" beside the
// stage file, in plovantis-sim's format. A stored script clears its stage at 60 and at 120 Hz:
// the 60 Hz proof's script is tried at 120 Hz, then the 120 Hz one at 60 Hz.
class ReplayWriter {
  public:
    ReplayWriter() = delete;
    static bool write(const std::vector<StageFile>& stages, const std::vector<ProofResult>& proofs,
                      std::string& error);
    // Whether the script clears the stage at the frame rate.
    static bool clears(const StageFile& stage, int mode, int hz, const TouchScript& script);
};
