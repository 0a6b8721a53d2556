/*
 * Builds the still picture shown when a stage is cleared: scenery, ground, figures and a title,
 * all added once in init(). The scenery and figures stand at fixed coordinates, while the title
 * and number are placed from the layer's content size, which therefore has to be set before init()
 * runs. The result manager decides between the single-stage and the all-stages version.
 */
#include "Classes/Game/Layers/Overlays/ClearLayer.h"

#include <string>

#include "Classes/Common/GameConstants.h"
#include "Classes/Game/Layers/Objects/GroundNode.h"
#include "Classes/Game/Manager/ResultManager.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"

namespace {
constexpr float kGroundWidth = 320.0f;
constexpr float kGroundHeight = 260.0f;
// The figures stand 4 below the ground's top edge.
constexpr float kFigureBaseY = kGroundHeight - 4.0f;
const Point2D kBottomCentre(0.5f, 0.0f);

// The tag doubles as z-order, so the tag constants also decide which figure covers another. The
// foot line is at y 256, that is 260 - 4.
void addFigure(pe::Node& layer, const char* frame, float x, int tag) {
    auto sprite = pe::Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint(kBottomCentre);
    sprite->setPosition(x, kFigureBaseY);
    layer.addChild(std::move(sprite), tag, tag);
}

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
    const Size2D& win = getContentSize();

    auto mountain = pe::Sprite::createWithSpriteFrameName("main_bg_mountain.png");
    // The mountain takes the first entry of the shared colour table, whichever stage was cleared.
    mountain->setColor(mountainColors[0]);
    mountain->setAnchorPoint(kBottomCentre);
    mountain->setPosition(280.0f, 240.0f);
    addChild(std::move(mountain), kMountainTag, kMountainTag);

    addCloud(*this, 0.7f, Point2D(40.0f, 350.0f));
    addCloud(*this, 0.5f, Point2D(290.0f, 460.0f));

    // The two-argument form gives a ground without shadow. Its content is 322 wide, as GroundNode
    // adds 2 to the 320 asked for.
    if (auto ground = GroundNode::create(kGroundWidth, kGroundHeight)) {
        ground->setAnchorPoint(Point2D(0.0f, 0.0f));
        ground->setPosition(0.0f, 0.0f);
        addChild(std::move(ground), kGroundTag, kGroundTag);
    }

    addFigure(*this, "main_goal_flag.png", 78.0f, kFlagTag);
    addFigure(*this, "main_goal_princess.png", 164.0f, kPrincessTag);
    addFigure(*this, "main_char_goal_1.png", 135.0f, kRunnerTag);

    // Read once, so the title and the number below cannot disagree.
    const bool allCleared = ResultManager::getInstance()->hasAllFinished();
    auto title = pe::Sprite::createWithSpriteFrameName(allCleared ? "ending_allstageclear.png"
                                                                  : "ending_stageclear.png");
    title->setPosition(win.width / 2.0f, win.height - 80.0f);
    addChild(std::move(title), kTitleTag, kTitleTag);

    // With every stage finished there is no number to show, and `stage` goes unused.
    if (!allCleared) {
        // The number picture ends and the number begins at the centre line.
        const Point2D numberAt(win.width / 2.0f, win.height - 160.0f);
        auto picture = pe::Sprite::createWithSpriteFrameName("ending_number.png");
        picture->setAnchorPoint(Point2D(1.0f, 0.5f));
        picture->setPosition(numberAt);
        addChild(std::move(picture), kNumberPictureTag, kNumberPictureTag);

        // The stage is printed as passed in, without an offset: 7 gives "7". Anchored on its left
        // edge, a longer number grows to the right, away from the picture.
        auto number =
            pe::Label::createWithBMFont(numberFont, std::to_string(stage), pe::TextAlignment::Left);
        number->setAnchorPoint(Point2D(0.0f, 0.5f));
        number->setPosition(numberAt);
        addChild(std::move(number), kNumberTag, kNumberTag);
    }
    return true;
}
