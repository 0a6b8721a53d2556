#pragma once

#include <array>

#include "Classes/Common/GameConstants.h"

// The status of each stage button of one mode (SelectItemSprite::SelectStageStatuses). At
// most three stages are open at a time: the unlocked, uncleared stages and the locked stages
// that may be unlocked by video, counted from stage 1 on.
class StageStatusRule {
  public:
    StageStatusRule() = delete;

    using Flags = std::array<bool, kStageCount>;    // index 0 is stage 1
    using Statuses = std::array<int, kStageCount>;  // index 0 is stage 1
    static constexpr int kMaxOpen = 3;

    static Statuses statuses(const Flags& unlocked, const Flags& cleared);
    // From the saved progress of `mode` and ResultManager's loaded clear counts.
    static Statuses statusesFromProgress(int mode);
};
