#include "Classes/Game/Layers/Backgrounds/MountainsLayer.h"

#include <algorithm>

#include "Engine/Scene/Director.h"

namespace {
constexpr const char* kMountainFrame = "main_bg_mountain.png";
// The first mountain's x and the spacing of the row.
constexpr float kFirstX = 225.0f;
constexpr float kSpacing = 320.0f;
// Half the width of the mountain picture (381 units wide): a mountain whose centre is this
// far left of the screen's edge is wholly off screen.
constexpr float kHalfWidth = 190.5f;
// Drift in units per second, times the run's weight.
constexpr float kDriftSpeed = 100.0f;
constexpr float kSlowShiftSpeed = 80.0f;
}  // namespace

std::unique_ptr<MountainsLayer> MountainsLayer::create(const Rgb8& tint, float baseY) {
    std::unique_ptr<MountainsLayer> layer(new MountainsLayer());
    if (!layer->init(tint, baseY)) {
        return nullptr;
    }
    return layer;
}

bool MountainsLayer::init(const Rgb8& tintColor, float baseLineY) {
    screenSize = pe::Director::getInstance().getVisibleSize();
    tint = tintColor;
    baseY = baseLineY;
    nextX = kFirstX;
    while (nextX < 2.0f * screenSize.width + kFirstX) {
        addMountain(nextX);
        nextX += kSpacing;
    }
    return true;
}

void MountainsLayer::addMountain(float x) {
    auto sprite = pe::Sprite::createWithSpriteFrameName(kMountainFrame);
    sprite->setColor(tint);
    sprite->setAnchorPoint(Point2D(0.5f, 0.0f));
    sprite->setPosition(x, baseY);
    mountains.push_back(addChild(std::move(sprite)));
}

void MountainsLayer::update(float dt, float weight) {
    setPositionX(getPositionX() - kDriftSpeed * dt * weight);
    if (mountains.empty()) {
        return;
    }
    pe::Sprite* first = mountains.front();
    if (first->getPositionX() + getPositionX() + kHalfWidth < 0.0f) {
        first->setPositionX(nextX);
        nextX += kSpacing;
        std::rotate(mountains.begin(), mountains.begin() + 1, mountains.end());
    }
}

void MountainsLayer::updateSlowly(float dt, float weight) {
    setPositionX(getPositionX() + kSlowShiftSpeed * dt * weight);
}
