/*
 * Builds the select screen's background from the loaded results and keeps it fitted to the screen.
 * init() reads the progress once and creates one of two sets of children, depending on whether
 * every stage is cleared. layout() then places them, and runs again whenever the visible size
 * changes; it looks children up by tag and skips absent ones, so it serves both sets. On an
 * all-cleared screen a timer started after the entry transition tints sky and mountain through the
 * colour lists.
 */
#include "Classes/Scenes/SelectLayer.h"

#include <functional>

#include "Classes/Common/CommonFunction.h"
#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Manager/CourseGeometry.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Classes/Scenes/ProgressTower.h"
#include "Engine/Scene/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/LayerColor.h"
#include "Engine/Scene/Sprite.h"

namespace {
constexpr float kRunnerInset = 53.0f;  // tower centre line from the right edge
constexpr float kTowerHalfWidth = 12.5f;
constexpr float kTopSink = 4.0f;  // feet stand this far into the grass
constexpr float kMountainX = 75.0f;
constexpr float kMountainY = 143.0f;

void pauseTree(pe::Node& node) {
    // The qualified name runs pe::Node's own pause for this one node. SelectLayer::pause() calls
    // pauseTree() itself, so reaching it from here would never end.
    node.pe::Node::pause();
    for (const auto& child : node.getChildren()) {
        pauseTree(*child);
    }
}
}  // namespace

std::unique_ptr<SelectLayer> SelectLayer::create() {
    std::unique_ptr<SelectLayer> layer(new SelectLayer());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool SelectLayer::init() {
    const ResultManager* results = ResultManager::getInstance();
    allCleared = results->hasAllFinished();
    finishedStages = results->getFinishStages();
    const float h = pe::Director::getInstance().getVisibleSize().height;

    // Created without a size, which layout() supplies. Its first colour is entry 0, matching the
    // start value of colorIndex.
    auto sky = pe::LayerColor::create(pe::Color4B(255, 255, 255, 255), 0.0f, 0.0f);
    sky->setColor(backColors[0]);
    addChild(std::move(sky), kSkyTag, kSkyTag);

    auto sea = pe::Sprite::createWithSpriteFrameName("main_bg_sea.png");
    sea->setAnchorPoint(Point2D(0.5f, 0.0f));
    addChild(std::move(sea), kSeaTag, kSeaTag);

    if (allCleared) {
        auto mountain = pe::Sprite::createWithSpriteFrameName("main_bg_mountain.png");
        mountain->setColor(mountainColors[0]);
        mountain->setAnchorPoint(Point2D(0.5f, 0.0f));
        mountain->setPosition(kMountainX, kMountainY);
        addChild(std::move(mountain), kMountainTag, kMountainTag);
    }

    // The wide tower has room for two figures, the runner and the princess; the narrow one carries
    // the runner alone.
    if (auto tower = ProgressTower::create(allCleared ? 50.0f : 25.0f,
                                           ProgressTower::heightFor(finishedStages, h))) {
        addChild(std::move(tower), kTowerTag, kTowerTag);
    }

    const char* runnerTemplate = allCleared ? "main_char_goal_%d.png" : "main_char_walk_%d.png";
    auto runner =
        pe::Sprite::createWithSpriteFrameName(CommonFunction::frameName(runnerTemplate, 1));
    // A y of 0 puts the picture's bottom edge on its position, so layout() can place the figures
    // by the height of the ground.
    runner->setAnchorPoint(allCleared ? Point2D(0.5f, 0.0f) : Point2D(0.59f, 0.0f));
    if (!allCleared) {
        runner->runAction(
            pe::repeatForever(CommonFunction::createAnimate(runnerTemplate, 1, 4, 0.1f)));
    }
    addChild(std::move(runner), kRunnerTag, kRunnerTag);

    if (allCleared) {
        auto princess = pe::Sprite::createWithSpriteFrameName("main_goal_princess.png");
        princess->setAnchorPoint(Point2D(0.5f, 0.0f));
        addChild(std::move(princess), kPrincessTag, kPrincessTag);

        auto banner = pe::Sprite::createWithSpriteFrameName(
            std::string("select_allstageclear_") + CommonFunction::getLanguageSuffix() + ".png");
        // Anchored at its top edge, so the banner hangs from its position and keeps that edge in
        // place when layout() scales it.
        banner->setAnchorPoint(Point2D(0.5f, 1.0f));
        addChild(std::move(banner), kBannerTag, kBannerTag);
    }
    // Must follow the creation of the children, since layout() silently passes over a tag it does
    // not find.
    layout(pe::Director::getInstance().getVisibleSize());
    return true;
}

void SelectLayer::layout(const Size2D& visible) {
    const float w = visible.width;
    const float h = visible.height;
    // The sky reaches above the screen by the game screen's shift on short screens.
    if (pe::Node* sky = getChildByTag(kSkyTag)) {
        sky->setContentSize(Size2D(w, h + shortScreenShift(h)));
    }
    if (pe::Node* sea = getChildByTag(kSeaTag)) {
        sea->setPosition(w / 2.0f, 0.0f);
    }
    // With no stage cleared this is kBaseHeight on every screen. With stages cleared it also
    // depends on h, so a resize can change it.
    const float height = ProgressTower::heightFor(finishedStages, h);
    const float x = w - kRunnerInset;
    if (ProgressTower* tower = getTower()) {
        // A new height drops and recreates all slabs, so an equal one is left alone. The exact
        // comparison holds because the same count and screen height give the same float; the first
        // layout after init() therefore rebuilds nothing.
        if (tower->getTowerHeight() != height) {
            tower->setTowerHeight(height);
        }
        // On a screen 320 wide x is 267 and the tower starts at 254.5. A tower 25 wide ends at
        // 279.5 with the runner in its middle; one 50 wide ends at 304.5, with the runner at 267
        // and the princess at 292, each 12.5 from an edge.
        tower->setPosition(x - kTowerHalfWidth, CourseGeometry::kGroundBottom);
    }
    const float top = CourseGeometry::kGroundBottom + height;
    if (pe::Node* runner = getChildByTag(kRunnerTag)) {
        runner->setPosition(x, top - kTopSink);
    }
    if (pe::Node* princess = getChildByTag(kPrincessTag)) {
        princess->setPosition(x + 25.0f, top - kTopSink);
    }
    if (pe::Node* banner = getChildByTag(kBannerTag)) {
        const float bannerTop = top - 10.0f;
        banner->setPosition(x, bannerTop);
        // Scaled down to keep 50 units above the ground when the tower leaves less room.
        const float room = bannerTop - 50.0f;
        const float bannerHeight = banner->getContentSize().height;
        // With the banner's top at 250 the room is 200: a banner 400 high is scaled to 0.5, one
        // 150 high stays at 1. The test for positive room keeps the scale from becoming zero or
        // negative.
        banner->setScale(
            bannerHeight > room && bannerHeight > 0.0f && room > 0.0f ? room / bannerHeight : 1.0f);
    }
}

void SelectLayer::onVisibleSizeChanged(const Size2D& visible) {
    pe::Layer::onVisibleSizeChanged(visible);
    layout(visible);
}

void SelectLayer::onEnterTransitionDidFinish() {
    pe::Layer::onEnterTransitionDidFinish();
    if (allCleared) {
        // Started here and not in init(), so that no colour change falls into the transition.
        schedule([this](float) { advanceColors(); }, kColorCycleSeconds, "colorCycle");
    }
}

void SelectLayer::advanceColors() {
    // Runs 0, 1, 2, 0 and so on. The index moves first, so it names the colour being faded to, and
    // both colour lists need at least kCycleColors entries. A tint of 0.25 s is over long before
    // the next step at 1.5 s.
    colorIndex = (colorIndex + 1) % kCycleColors;
    if (pe::Node* sky = getChildByTag(kSkyTag)) {
        sky->runAction(pe::tintTo(kTintSeconds, backColors[colorIndex]));
    }
    if (pe::Node* mountain = getChildByTag(kMountainTag)) {
        mountain->runAction(pe::tintTo(kTintSeconds, mountainColors[colorIndex]));
    }
}

void SelectLayer::pause() {
    pauseTree(*this);
}

ProgressTower* SelectLayer::getTower() const {
    return getChildByTag<ProgressTower>(kTowerTag);
}
