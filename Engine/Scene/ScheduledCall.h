#pragma once

#include <functional>
#include <string>

#include "Engine/Base/IntervalStep.h"

namespace pe {

// One scheduled callback of a node. interval <= 0 means every frame; a one-shot call runs
// once after `interval` seconds. The callback receives the time since its last call (or since
// it was scheduled), in seconds.
struct ScheduledCall {
    std::string key;
    std::function<void(float)> callback;
    IntervalStep step;  // its interval and the time accumulated towards it
    bool once = false;
    bool cancelled = false;
};

}  // namespace pe
