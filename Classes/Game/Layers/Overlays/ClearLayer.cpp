/*
 * Builds the still scene shown when a stage is cleared: mountain, clouds, ground, three figures, a
 * headline and, unless all stages are finished, the stage number. init() adds the children and
 * layout() then places them, finding them by tag, so it can run again whenever the visible size
 * changes. The clouds are the exception: they are placed once, when made, and stay there.
 */
#include "Classes/Game/Layers/Overlays/ClearLayer.h"

#include <algorithm>
#include <string>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/Objects/GroundNode.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"

namespace {
constexpr float kGroundWidth = 320.0f;
// Below the 275 at which GroundNode stops drawing higher, so the slab appears at its full height.
constexpr float kGroundHeight = 260.0f;
// The figures stand 4 below the ground's top edge.
constexpr float kFigureBaseY = kGroundHeight - 4.0f;
const Point2D kBottomCentre(0.5f, 0.0f);

constexpr float kMountainX = 280.0f;
constexpr float kMountainY = 240.0f;
// The figures: frame and x of the middle of their feet.
struct Figure {
    const char* frame;
    float x;
    // Serves as z-order as well as the key by which layout() finds the figure.
    int tag;
};
// init() and layout() both walk this table, so a figure added here with a tag of its own is
// created and placed without further code.
constexpr Figure kFigures[] = {{"main_goal_flag.png", 78.0f, ClearLayer::kFlagTag},
                               {"main_goal_princess.png", 164.0f, ClearLayer::kPrincessTag},
                               {"main_char_goal_1.png", 135.0f, ClearLayer::kRunnerTag}};

// Both clouds get the same tag, so a lookup by tag could not tell them apart; their position must
// be final here.
void addCloud(pe::Node& layer, float scale, const Point2D& at) {
    auto cloud = pe::Sprite::createWithSpriteFrameName("main_cloud.png");
    cloud->setScale(scale);
    cloud->setPosition(at);
    layer.addChild(std::move(cloud), ClearLayer::kCloudTag, ClearLayer::kCloudTag);
}
}  // namespace

std::unique_ptr<ClearLayer> ClearLayer::create(int stage) {
    std::unique_ptr<ClearLayer> layer(new ClearLayer());
    if (!layer->init(stage)) {
        return nullptr;
    }
    return layer;
}

bool ClearLayer::init(int stage) {
    auto mountain = pe::Sprite::createWithSpriteFrameName("main_bg_mountain.png");
    mountain->setColor(mountainColors[0]);
    mountain->setAnchorPoint(kBottomCentre);
    addChild(std::move(mountain), kMountainTag, kMountainTag);

    addCloud(*this, 0.7f, Point2D(40.0f, 350.0f));
    addCloud(*this, 0.5f, Point2D(290.0f, 460.0f));

    if (auto ground = GroundNode::create(kGroundWidth, kGroundHeight)) {
        ground->setAnchorPoint(Point2D(0.0f, 0.0f));
        addChild(std::move(ground), kGroundTag, kGroundTag);
    }
    for (const Figure& f : kFigures) {
        auto sprite = pe::Sprite::createWithSpriteFrameName(f.frame);
        sprite->setAnchorPoint(kBottomCentre);
        addChild(std::move(sprite), f.tag, f.tag);
    }

    // Read once, while the layer is built; a later change in the results does not alter the
    // headline.
    const bool allCleared = ResultManager::getInstance()->hasAllFinished();
    auto title = pe::Sprite::createWithSpriteFrameName(allCleared ? "ending_allstageclear.png"
                                                                  : "ending_stageclear.png");
    addChild(std::move(title), kTitleTag, kTitleTag);

    if (!allCleared) {
        // The number picture ends and the number begins at the centre line.
        auto picture = pe::Sprite::createWithSpriteFrameName("ending_number.png");
        picture->setAnchorPoint(Point2D(1.0f, 0.5f));
        addChild(std::move(picture), kNumberPictureTag, kNumberPictureTag);

        auto number =
            pe::Label::createWithBMFont(numberFont, std::to_string(stage), pe::TextAlignment::Left);
        number->setAnchorPoint(Point2D(0.0f, 0.5f));
        addChild(std::move(number), kNumberTag, kNumberTag);
    }
    // Has to come after the children are added, since it skips any tag it does not find.
    layout();
    return true;
}

void ClearLayer::layout() {
    // The goal scene stands on the bottom, sunk on a screen too short for the flag (a
    // landscape window's 3:4 column) so that the flag's top stays on it; the headline and the
    // stage number hang from the top of the layer (the visible size).
    const Size2D& win = getContentSize();
    const pe::Node* flag = getChildByTag(kFlagTag);
    const float flagTop = kFigureBaseY + (flag != nullptr ? flag->getContentSize().height : 0.0f);
    // If the flag were 100 high its top would be at 356: a layer 480 high needs no sinking, one
    // 300 high sinks the scene by 56. The lower bound of 0 keeps a tall screen from lifting the
    // scene off the bottom.
    const float sink = std::max(0.0f, flagTop - win.height);
    // Mountain, ground and figures all drop by the same amount, which keeps the figures standing
    // on the ground.
    if (pe::Node* mountain = getChildByTag(kMountainTag)) {
        mountain->setPosition(kMountainX, kMountainY - sink);
    }
    if (pe::Node* ground = getChildByTag(kGroundTag)) {
        ground->setPosition(0.0f, -sink);
    }
    for (const Figure& f : kFigures) {
        if (pe::Node* figure = getChildByTag(f.tag)) {
            figure->setPosition(f.x, kFigureBaseY - sink);
        }
    }
    if (pe::Node* title = getChildByTag(kTitleTag)) {
        title->setPosition(win.width / 2.0f, win.height - 80.0f);
    }
    const Point2D numberAt(win.width / 2.0f, win.height - 160.0f);
    // Both parts get the same point; their opposite anchors make them meet there. After the last
    // stage neither exists and both are skipped.
    for (int tag : {kNumberPictureTag, kNumberTag}) {
        if (pe::Node* part = getChildByTag(tag)) {
            part->setPosition(numberAt);
        }
    }
}

void ClearLayer::onVisibleSizeChanged(const Size2D& visible) {
    // The base class handles the new size first, because layout() reads the content size and not
    // this argument.
    pe::Layer::onVisibleSizeChanged(visible);
    layout();
}
