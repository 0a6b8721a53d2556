/*
 * Scrolls a strip of randomly sized and lit stars by moving the whole layer, while each star keeps
 * its own place inside it. A star's screen x is therefore its own x plus the layer's x. init()
 * fills one screen width; after that each update() shifts the layer, drops at most the front star
 * and appends at most one at nextX. Appending at a growing nextX keeps the vector in left-to-right
 * order, so its front is always the next star to leave.
 */
#include "Classes/Game/Layers/Backgrounds/StarsLayer.h"

#include <cstdint>

#include "Classes/Common/CommonFunction.h"
#include "Engine/Scene/Director.h"

namespace {
constexpr const char* kStarFrame = "main_bg_star.png";
// The star picture is taken to be this size; scales are relative to it.
constexpr float kFrameSide = 20.0f;
// Scale of a random star: a whole number in [3, 10) tenths.
constexpr int kMinScaleTenths = 3;
constexpr int kMaxScaleTenths = 10;
// Opacity: a whole number in [6, 10) tenths of full.
constexpr int kMinOpacityTenths = 6;
constexpr int kMaxOpacityTenths = 10;
// Gap after a star, in [30, 50) units.
constexpr int kMinGap = 30;
constexpr int kMaxGap = 50;
// New stars are added while the next one's place is within this many screen widths.
constexpr float kSpawnWidths = 1.05f;
constexpr float kDriftSpeed = 70.0f;
constexpr float kSlowShiftSpeed = 110.0f;
}  // namespace

std::unique_ptr<StarsLayer> StarsLayer::create(float minY) {
    std::unique_ptr<StarsLayer> layer(new StarsLayer());
    if (!layer->init(minY)) {
        return nullptr;
    }
    return layer;
}

bool StarsLayer::init(float lowestY) {
    screenSize = pe::Director::getInstance().getVisibleSize();
    minY = lowestY;
    stars.reserve(32);
    nextX = 0.0f;
    while (nextX < screenSize.width) {
        const Rect2D rect = randomRect(nextX);
        addStar(rect);
        // Width plus gap keeps stars apart: a star of side 10 at x 0 with a gap of 35 puts the
        // next one at 45.
        nextX += rect.size.width + randomGap();
    }
    return true;
}

void StarsLayer::onVisibleSizeChanged(const Size2D& visible) {
    pe::Layer::onVisibleSizeChanged(visible);
    screenSize = visible;
}

Rect2D StarsLayer::randomRect(float x) const {
    const float scale =
        static_cast<float>(CommonFunction::getRandomInt(kMinScaleTenths, kMaxScaleTenths)) * 0.1f;
    const float side = kFrameSide * scale;
    // The upper bound leaves room for the star itself: on a 480-high screen a star of side 10 is
    // drawn up to y 470, so its top stays on the screen.
    const int y = CommonFunction::getRandomInt(static_cast<int>(minY),
                                               static_cast<int>(screenSize.height - side));
    return Rect2D(x, static_cast<float>(y), side, side);
}

float StarsLayer::randomGap() {
    return static_cast<float>(CommonFunction::getRandomInt(kMinGap, kMaxGap));
}

void StarsLayer::addStar(const Rect2D& rect) {
    auto sprite = pe::Sprite::createWithSpriteFrameName(kStarFrame);
    sprite->setScale(rect.size.height / kFrameSide);
    // 153, 178, 204 or 229.
    const int tenths = CommonFunction::getRandomInt(kMinOpacityTenths, kMaxOpacityTenths);
    sprite->setOpacity(static_cast<std::uint8_t>(static_cast<double>(tenths) * 0.1 * 255.0));
    sprite->setAnchorPoint(Point2D(0.0f, 0.0f));
    sprite->setPosition(rect.origin);
    stars.push_back(addChild(std::move(sprite)));
}

void StarsLayer::update(float dt, float weight) {
    setPositionX(getPositionX() - kDriftSpeed * dt * weight);
    if (!stars.empty()) {
        pe::Sprite* oldest = stars.front();
        // The anchor is the left edge, so the scaled width is added to find the right one. With
        // the layer at -200, a star of side 10 at x 185 ends at -5 and is released.
        if (oldest->getPositionX() + getPositionX() + oldest->getScale() * kFrameSide < 0.0f) {
            // Taken out of the vector before the layer gives the sprite up, so no entry is left
            // pointing at a released star.
            stars.erase(stars.begin());
            removeChild(oldest);
        }
    }
    if (nextX + getPositionX() < kSpawnWidths * screenSize.width) {
        const Rect2D rect = randomRect(nextX);
        addStar(rect);
        ++spawnCount;
        nextX = rect.origin.x + rect.size.width + randomGap();
    }
}

void StarsLayer::updateSlowly(float dt, float weight) {
    setPositionX(getPositionX() + kSlowShiftSpeed * dt * weight);
}
