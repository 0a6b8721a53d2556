#include "Classes/Game/Layers/Backgrounds/CloudsLayer.h"

#include <array>

#include "Classes/Common/CommonFunction.h"
#include "Engine/Scene/Director.h"

namespace {
constexpr const char* kCloudFrame = "main_cloud.png";
// The cloud picture is taken to be this size; scales are relative to it.
constexpr float kFrameWidth = 216.0f;
constexpr float kFrameHeight = 143.0f;
// Clouds never reach above this height (the top of the tallest screen laid out for).
constexpr float kTopY = 568.0f;
// New clouds are added while the next one's place is less than this far right of the
// screen's left edge (beyond the right edge, so they drift in whole).
constexpr float kSpawnEdge = 480.0f;
// A new cloud starts this far into the previous one's width, so they overlap a little.
constexpr float kSpacingFactor = 0.8f;
// Scale of a random cloud: a whole number in [3, 10) tenths.
constexpr int kMinScaleTenths = 3;
constexpr int kMaxScaleTenths = 10;
constexpr float kDriftSpeed = 120.0f;
constexpr float kSlowShiftSpeed = 60.0f;
// The clouds that are there from the start (x, y, width, height).
constexpr std::array<Rect2D, 3> kFirstClouds = {Rect2D(0.0f, 248.0f, 108.0f, 71.0f),
                                                Rect2D(94.0f, 344.0f, 144.0f, 95.0f),
                                                Rect2D(225.0f, 283.0f, 80.0f, 52.0f)};
}  // namespace

std::unique_ptr<CloudsLayer> CloudsLayer::create(float minY) {
    std::unique_ptr<CloudsLayer> layer(new CloudsLayer());
    if (!layer->init(minY)) {
        return nullptr;
    }
    return layer;
}

bool CloudsLayer::init(float lowestY) {
    minY = lowestY;
    clouds.reserve(16);
    for (const Rect2D& rect : kFirstClouds) {
        addCloud(rect);
    }
    nextX = pe::Director::getInstance().getVisibleSize().width;
    return true;
}

Rect2D CloudsLayer::randomRect(float x) const {
    const float scale =
        static_cast<float>(CommonFunction::getRandomInt(kMinScaleTenths, kMaxScaleTenths)) * 0.1f;
    const float width = kFrameWidth * scale;
    const float height = kFrameHeight * scale;
    const int y =
        CommonFunction::getRandomInt(static_cast<int>(minY), static_cast<int>(kTopY - height));
    return Rect2D(x, static_cast<float>(y), width, height);
}

void CloudsLayer::addCloud(const Rect2D& rect) {
    auto sprite = pe::Sprite::createWithSpriteFrameName(kCloudFrame);
    sprite->setScale(rect.size.height / kFrameHeight);
    sprite->setAnchorPoint(Point2D(0.0f, 0.0f));
    sprite->setPosition(rect.origin);
    clouds.push_back(addChild(std::move(sprite)));
}

void CloudsLayer::update(float dt, float weight) {
    setPositionX(getPositionX() - kDriftSpeed * dt * weight);
    if (!clouds.empty()) {
        pe::Sprite* oldest = clouds.front();
        if (oldest->getPositionX() + getPositionX() + oldest->getScale() * kFrameWidth < 0.0f) {
            clouds.erase(clouds.begin());
            removeChild(oldest);
        }
    }
    if (nextX + getPositionX() < kSpawnEdge) {
        const Rect2D rect = randomRect(nextX);
        if (!clouds.empty() && clouds.back()->getBoundingBox().intersectsRect(rect)) {
            return;  // nextX stays; another rectangle is drawn next time
        }
        addCloud(rect);
        ++spawnCount;
        nextX = rect.origin.x + rect.size.width * kSpacingFactor;
    }
}

void CloudsLayer::updateSlowly(float dt, float weight) {
    setPositionX(getPositionX() + kSlowShiftSpeed * dt * weight);
}
