#pragma once

#include <memory>
#include <vector>

#include "Engine/Scene/SpriteFrame.h"

namespace pe {

// Frames shown one after the other, each for `delayPerUnit` seconds.
struct Animation {
    std::vector<std::shared_ptr<SpriteFrame>> frames;
    float delayPerUnit = 0.1f;

    float getDuration() const { return delayPerUnit * static_cast<float>(frames.size()); }
};

}  // namespace pe
