/*
 * Stacks the parts of one scenery and passes two kinds of motion on to them. init picks the tints
 * by look and adds either stars or clouds, so both update methods look each moving part up by tag
 * and skip the one that is absent. The backdrop and the sea are placed once and get no motion of
 * their own.
 */
#include "Classes/Game/Layers/Backgrounds/BackLayer.h"

#include <algorithm>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/Backgrounds/CloudsLayer.h"
#include "Classes/Game/Layers/Backgrounds/MountainsLayer.h"
#include "Classes/Game/Layers/Backgrounds/StarsLayer.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"

namespace {
constexpr const char* kBackdropFrame = "main_bg.png";
constexpr const char* kSeaFrame = "main_bg_sea.png";
// Heights in design units: the lowest star, the mountains' base line, the lowest cloud.
constexpr float kStarsMinY = 300.0f;
constexpr float kMountainsBaseY = 143.0f;
constexpr float kCloudsMinY = 248.0f;

bool hasStars(int look) {
    return look == 1 || look == 3;
}
}  // namespace

// Both tint tables are indexed by the clamped look, so each needs exactly one entry per look; a
// look added without its colours stops the build here.
static_assert(backColors.size() == BackLayer::kLookCount);
static_assert(mountainColors.size() == BackLayer::kLookCount);

std::unique_ptr<BackLayer> BackLayer::create(int look) {
    std::unique_ptr<BackLayer> layer(new BackLayer());
    if (!layer->init(look)) {
        return nullptr;
    }
    return layer;
}

bool BackLayer::init(int look) {
    // A look of 7 becomes 4 and -1 becomes 0, which keeps the index below inside the tint tables.
    const int clamped = std::clamp(look, 0, kLookCount - 1);
    if (clamped != look) {
        platformLog("background look %d is outside 0..%d; showing look %d", look, kLookCount - 1,
                    clamped);
    }
    const auto index = static_cast<std::size_t>(clamped);
    screenSize = pe::Director::getInstance().getVisibleSize();

    auto backdrop = pe::Sprite::createWithSpriteFrameName(kBackdropFrame);
    backdrop->setColor(backColors[index]);
    backdrop->setAnchorPoint(Point2D(0.0f, 0.0f));
    backdrop->setPosition(0.0f, 0.0f);
    addChild(std::move(backdrop), kBackdropTag, kBackdropTag);

    if (hasStars(clamped)) {
        addChild(StarsLayer::create(kStarsMinY), kStarsTag, kStarsTag);
    }
    addChild(MountainsLayer::create(mountainColors[index], kMountainsBaseY), kMountainsTag,
             kMountainsTag);
    if (!hasStars(clamped)) {
        addChild(CloudsLayer::create(kCloudsMinY), kCloudsTag, kCloudsTag);
    }

    auto sea = pe::Sprite::createWithSpriteFrameName(kSeaFrame);
    // Anchored at its bottom centre and placed at half the screen width, the strip overhangs or
    // falls short equally on both sides when its width differs from the screen's.
    sea->setAnchorPoint(Point2D(0.5f, 0.0f));
    sea->setPosition(screenSize.width / 2.0f, 0.0f);
    addChild(std::move(sea), kSeaTag, kSeaTag);
    return true;
}

void BackLayer::update(float dt, float weight) {
    if (auto* mountains = getChildByTag<MountainsLayer>(kMountainsTag)) {
        mountains->update(dt, weight);
    }
    if (auto* clouds = getChildByTag<CloudsLayer>(kCloudsTag)) {
        clouds->update(dt, weight);
    }
    if (auto* stars = getChildByTag<StarsLayer>(kStarsTag)) {
        stars->update(dt, weight);
    }
}

// Only the parts shift inside this layer; the position of the scenery itself is left to the layer
// that brings it in.
void BackLayer::updateSlowly(float dt, float weight) {
    if (auto* mountains = getChildByTag<MountainsLayer>(kMountainsTag)) {
        mountains->updateSlowly(dt, weight);
    }
    if (auto* clouds = getChildByTag<CloudsLayer>(kCloudsTag)) {
        clouds->updateSlowly(dt, weight);
    }
    if (auto* stars = getChildByTag<StarsLayer>(kStarsTag)) {
        stars->updateSlowly(dt, weight);
    }
}
