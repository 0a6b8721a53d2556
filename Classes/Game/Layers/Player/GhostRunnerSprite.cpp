/*
 * Builds a sprite with its four walking pictures looked up once, then swaps between them by run
 * time. create() yields a sprite only if init() found every picture, so showAt() can index
 * strides_ without null checks.
 */
#include "Classes/Game/Layers/Player/GhostRunnerSprite.h"

#include <cmath>
#include <cstdio>

#include "Engine/Base/Rgb8.h"
#include "Engine/Scene/SpriteFrameCache.h"

namespace {

constexpr const char* kWalkFrames = "main_char_walk_%zu.png";  // 1..kStrides
constexpr Rgb8 kPale(190, 225, 255);
constexpr float kScale = 0.8f;  // the runner's

}  // namespace

std::unique_ptr<GhostRunnerSprite> GhostRunnerSprite::create() {
    std::unique_ptr<GhostRunnerSprite> sprite(new GhostRunnerSprite());
    if (!sprite->init()) {
        return nullptr;
    }
    return sprite;
}

bool GhostRunnerSprite::init() {
    for (std::size_t i = 0; i < kStrides; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, kWalkFrames, i + 1);
        strides_[i] = pe::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        if (!strides_[i]) {
            return false;
        }
    }
    setSpriteFrame(strides_[0]);
    setScale(kScale);
    setAnchorPoint(Point2D(0.5f, 0.0f));
    setColor(kPale);
    setOpacity(kOpacity);
    setVisible(false);
    return true;
}

void GhostRunnerSprite::showAt(const Point2D& position, double runTime) {
    // The picture depends on run time alone, so skipped frames can't put it out of step: 0.75 s
    // gives 7 whole strides, and 7 % 4 = 3 picks the fourth picture. runTime must not be negative,
    // since the cast to an unsigned type needs a value of 0 or more.
    const auto stride =
        static_cast<std::size_t>(std::floor(runTime / static_cast<double>(kStrideSeconds))) %
        kStrides;
    // shown_ starts at 0, matching the picture init() set, so a first call within stride 0 needs
    // no swap.
    if (stride != shown_) {
        shown_ = stride;
        setSpriteFrame(strides_[stride]);
    }
    setPosition(position);
    setVisible(true);
}
