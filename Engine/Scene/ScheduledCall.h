#pragma once

#include <functional>
#include <string>

namespace pe {

// One scheduled callback of a node. interval <= 0 means every frame; a one-shot call runs
// once after `interval` seconds. The callback receives the time since its last call (or since
// it was scheduled), in seconds.
struct ScheduledCall {
    std::string key;
    std::function<void(float)> callback;
    double interval = 0.0;
    double elapsed = 0.0;
    bool once = false;
    bool cancelled = false;
};

}  // namespace pe
