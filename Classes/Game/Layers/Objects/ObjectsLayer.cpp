/*
 * Turns course records into display nodes: a setObject call builds a node, places it and files it,
 * and the matching removeObject call looks it up again and takes it off the layer. Most kinds go
 * through a registry keyed by the record's position, and the calls for moving hazards and springs
 * use the same lookup to reach a node already shown. Grounds, the goal pair and the best-record
 * marker are tracked by a map on x, by tag and by a pointer instead. Pipes are also passed on to
 * the delegate, which holds the other half. Runner effects are added without being filed, since
 * they remove themselves.
 */
#include "Classes/Game/Layers/Objects/ObjectsLayer.h"

#include "Classes/Common/CommonFunction.h"
#include "Classes/Game/Data/DataHandler.h"
#include "Classes/Game/Data/StageCodes.h"
#include "Classes/Game/Layers/Objects/BarNode.h"
#include "Classes/Game/Layers/Objects/BlockNode.h"
#include "Classes/Game/Layers/Objects/FireNode.h"
#include "Classes/Game/Layers/Objects/FlyEffectSprite.h"
#include "Classes/Game/Layers/Objects/GhostNode.h"
#include "Classes/Game/Layers/Objects/GroundNode.h"
#include "Classes/Game/Layers/Objects/JumpEffectSprite.h"
#include "Classes/Game/Layers/Objects/MissileSprite.h"
#include "Classes/Game/Layers/Objects/SpringSprite.h"
#include "Classes/Game/Layers/Objects/TriangleNode.h"
#include "Classes/Game/Manager/CourseGeometry.h"

namespace {

// Sets no anchor, so the picture lies around the point as the sprite's default anchor has it.
std::unique_ptr<pe::Sprite> centredSprite(const char* frame, const Point2D& at) {
    auto sprite = pe::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(at);
    return sprite;
}

// With the anchor at (0.5, 0) the point is the middle of the picture's bottom edge, so the picture
// rises from it and a rotation turns about it.
std::unique_ptr<pe::Sprite> standingSprite(const char* frame, const Point2D& at) {
    auto sprite = pe::Sprite::createWithSpriteFrameName(frame);
    sprite->setAnchorPoint(Point2D(0.5f, 0.0f));
    sprite->setPosition(at);
    return sprite;
}

}  // namespace

std::unique_ptr<ObjectsLayer> ObjectsLayer::create() {
    auto layer = std::make_unique<ObjectsLayer>();
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool ObjectsLayer::init() {
    return true;
}

// A node at course x 500 appears at x 200 once 300 has been scrolled, without any node being
// touched.
void ObjectsLayer::scrollObjects(float scrolled) {
    setPositionX(-scrolled);
    // The delegate gets the same distance, or the two halves of a pipe would drift apart. It is
    // optional, here and in the pipe calls.
    if (delegate != nullptr) {
        delegate->scrollObjects(scrolled);
    }
}

// ---------------------------------------------------------------- ground

void ObjectsLayer::setObject(const GroundData& o) {
    auto node = GroundNode::create(o.size.width, o.size.height, true);
    if (!node) {
        return;
    }
    // Every ground stands on the same line, whatever the record's y.
    node->setPosition(o.position.x, CourseGeometry::kGroundBottom);
    // All grounds share one y, so x alone is the key. It is truncated: grounds at 640.2 and 640.9
    // would both be 640 and count as the same place.
    const int key = objectKey(o.position.x);
    auto taken = groundNodes.find(key);
    if (taken != groundNodes.end()) {
        PLOVANTIS_ASSERT(false, "two grounds at the same whole-number position");
        // The old ground leaves the map before it leaves the layer, so the map holds no pointer to
        // a removed node. The erase is also needed because emplace below would not overwrite an
        // entry that is still there.
        GroundNode* old = taken->second;
        groundNodes.erase(taken);
        removeChild(old);
    }
    // The layer takes ownership; the map keeps just the plain pointer that addChild returns.
    groundNodes.emplace(key, addChild(std::move(node), kGroundZ, kGroundZ));
}

void ObjectsLayer::removeObject(const GroundData& o) {
    auto entry = groundNodes.find(objectKey(o.position.x));
    if (entry == groundNodes.end()) {
        return;
    }
    // The pointer is copied out first because erasing the entry invalidates the iterator.
    GroundNode* node = entry->second;
    groundNodes.erase(entry);
    removeChild(node);
}

// ---------------------------------------------------------------- bars, scaffolds, blocks

void ObjectsLayer::setObject(const BarData& o) {
    if (auto node = BarNode::create(o.size.width)) {
        node->setPosition(o.position);
        barNodes.insert(*this, std::move(node), kPlatformZ, o.position);
    }
}

void ObjectsLayer::removeObject(const BarData& o) {
    barNodes.remove(*this, o.position);
}

void ObjectsLayer::setObject(const ScaffoldData& o) {
    // A scaffold is the same slab as a ground, made by the overload without a shadow, but it
    // stands at the record's own y and is filed by x and y.
    if (auto node = GroundNode::create(o.size.width, o.size.height)) {
        node->setPosition(o.position);
        scaffoldNodes.insert(*this, std::move(node), kPlatformZ, o.position);
    }
}

void ObjectsLayer::removeObject(const ScaffoldData& o) {
    scaffoldNodes.remove(*this, o.position);
}

void ObjectsLayer::setObject(const BlockData& o) {
    if (auto node = BlockNode::create(o.columns, o.rows)) {
        node->setPosition(o.position);
        blockNodes.insert(*this, std::move(node), kPlatformZ, o.position);
    }
}

void ObjectsLayer::removeObject(const BlockData& o) {
    blockNodes.remove(*this, o.position);
}

// ---------------------------------------------------------------- hazards

void ObjectsLayer::setObject(const TriangleData& o) {
    if (auto node = TriangleNode::create(o)) {
        // The record gives the centre of the first cell; the node stands on its corner.
        node->setPosition(o.position.x - kTriangleHalfWidth, o.position.y - kTriangleHalfHeight);
        // Filed under the record's position, not the shifted corner, or removeObject would miss
        // it. A record at (111, 59.5) puts the node at (100, 50) but is filed under 111, 59.
        triangleNodes.insert(*this, std::move(node), kHazardZ, o.position);
    }
}

void ObjectsLayer::removeObject(const TriangleData& o) {
    triangleNodes.remove(*this, o.position);
}

void ObjectsLayer::setObject(const SpikeData& o) {
    spikeNodes.insert(*this, centredSprite("main_enemy_2.png", o.position), kHazardZ, o.position);
}

void ObjectsLayer::removeObject(const SpikeData& o) {
    spikeNodes.remove(*this, o.position);
}

void ObjectsLayer::setObject(const BombData& o) {
    bombNodes.insert(*this, centredSprite("main_enemy_3.png", o.position), kHazardZ, o.position);
}

void ObjectsLayer::removeObject(const BombData& o) {
    bombNodes.remove(*this, o.position);
}

void ObjectsLayer::setObject(const GhostData& o) {
    if (auto node = GhostNode::create(o)) {
        node->setPosition(o.position);
        // The key stays the record's position even after driftGhost has moved the node elsewhere.
        ghostNodes.insert(*this, std::move(node), kHazardZ, o.position);
    }
}

void ObjectsLayer::removeObject(const GhostData& o) {
    ghostNodes.remove(*this, o.position);
}

void ObjectsLayer::setObject(const FireData& o) {
    if (auto node = FireNode::create(o.count)) {
        node->setPosition(o.position);
        fireNodes.insert(*this, std::move(node), kHazardZ, o.position);
    }
}

void ObjectsLayer::removeObject(const FireData& o) {
    fireNodes.remove(*this, o.position);
}

void ObjectsLayer::setObject(const MissileData& o) {
    if (auto node = MissileSprite::create()) {
        // Drawn where it flies, found again where it was placed in the stage.
        node->setPosition(o.currentX, o.position.y);
        missileNodes.insert(*this, std::move(node), kHazardZ, o.position);
    }
}

void ObjectsLayer::removeObject(const MissileData& o) {
    missileNodes.remove(*this, o.position);
}

void ObjectsLayer::setObject(const SpringData& o) {
    if (auto node = SpringSprite::create()) {
        node->setPosition(o.position);
        springNodes.insert(*this, std::move(node), kSpringPipeZ, o.position);
    }
}

void ObjectsLayer::removeObject(const SpringData& o) {
    springNodes.remove(*this, o.position);
}

// ---------------------------------------------------------------- goal, switchers, marker

void ObjectsLayer::setObject(const GoalData& o) {
    // Until the goal is active the call does nothing, so it has to come again afterwards to show
    // the goal. Once the flag is up, further calls change nothing.
    if (!DataHandler::isGoalActive(o) || getChildByTag(kGoalFlagZ) != nullptr) {
        return;
    }
    addChild(standingSprite("main_goal_flag.png", o.position), kGoalFlagZ, kGoalFlagZ);
    // The princess is checked apart from the flag, so that adding a flag cannot add a second
    // princess.
    if (getChildByTag(kPrincessZ) != nullptr) {
        return;
    }
    // A flag at x 1000 puts her at x 1060, on the same base line.
    addChild(standingSprite("main_goal_princess.png",
                            Point2D(o.position.x + kPrincessOffsetX, o.position.y)),
             kPrincessZ, kPrincessZ);
}

void ObjectsLayer::removeObject(const GoalData&) {
    // Removal by tag works because no other child of this layer gets these two values as its tag.
    removeChildByTag(kGoalFlagZ);
    removeChildByTag(kPrincessZ);
}

void ObjectsLayer::setObject(const SwitcherData& o) {
    // A start switcher shows no pipes. removeObject makes the same test, so the two stay paired.
    if (o.isStart) {
        return;
    }
    // One switcher becomes two independent upright pipes, each filed under its own position.
    setObject(PipeData{o.entrancePosition, StageCodes::kPipeUpright});
    setObject(PipeData{o.exitPosition, StageCodes::kPipeUpright});
}

void ObjectsLayer::removeObject(const SwitcherData& o) {
    if (o.isStart) {
        return;
    }
    removeObject(PipeData{o.entrancePosition, StageCodes::kPipeUpright});
    removeObject(PipeData{o.exitPosition, StageCodes::kPipeUpright});
}

float ObjectsLayer::getPipeRotation(std::int32_t direction) {
    switch (direction) {
        case StageCodes::kPipeQuarterTurn:
            return 90.0f;
        case StageCodes::kPipeUpsideDown:
            return 180.0f;
        default:
            return 0.0f;
    }
}

// The frame is a parameter so that either half can be built with the same anchor and turn; two
// halves made from one record then line up.
std::unique_ptr<pe::Sprite> ObjectsLayer::createPipeSprite(const char* frame,
                                                           const PipeData& pipe) {
    auto sprite = standingSprite(frame, pipe.position);
    sprite->setRotation(getPipeRotation(pipe.direction));
    return sprite;
}

void ObjectsLayer::setObject(const PipeData& pipe) {
    // The back half is filed here before the delegate hears of the pipe; with no delegate, just
    // this half is shown.
    pipeNodes.insert(*this, createPipeSprite(kPipeBackFrame, pipe), kSpringPipeZ, pipe.position);
    if (delegate != nullptr) {
        delegate->setObject(pipe);
    }
}

void ObjectsLayer::removeObject(const PipeData& pipe) {
    // The delegate is told even when no back half is filed here, so a front half is not left
    // behind.
    if (delegate != nullptr) {
        delegate->removeObject(pipe);
    }
    pipeNodes.remove(*this, pipe.position);
}

void ObjectsLayer::setObject(const BestRecord& o) {
    // There is one marker at most: while it is shown, a further record is ignored, even one with
    // another x.
    if (bestRecordMarker != nullptr) {
        return;
    }
    bestRecordMarker = addChild(
        standingSprite("main_bestscore.png", Point2D(static_cast<float>(o.positionX), 0.0f)),
        kBestRecordZ, kBestRecordZ);
}

void ObjectsLayer::removeObject(const BestRecord&) {
    if (bestRecordMarker == nullptr) {
        return;
    }
    pe::Sprite* marker = bestRecordMarker;
    // Cleared before the removal, so getBestRecordMarker() does not hand out a removed node.
    bestRecordMarker = nullptr;
    removeChild(marker);
}

// ---------------------------------------------------------------- moving hazards

void ObjectsLayer::driftGhost(const GhostData& o) {
    // The lookup uses the position the ghost was set with, while drift() reads the record's
    // current coordinates. A ghost that is not shown is skipped, as in the other calls below.
    if (GhostNode* node = ghostNodes.find(o.position)) {
        node->drift(o);
    }
}

void ObjectsLayer::hideGhost(const GhostData& o) {
    GhostNode* node = ghostNodes.find(o.position);
    // hide() is called just on the change from visible to hidden, so repeated calls do no further
    // work.
    if (node != nullptr && node->isVisible()) {
        node->hide();
    }
}

void ObjectsLayer::showGhost(const GhostData& o) {
    GhostNode* node = ghostNodes.find(o.position);
    // A ghost that is still visible is left alone. Without this test a ghost not yet hidden would
    // lose its blink, because show() makes it steady.
    if (node != nullptr && !node->isVisible()) {
        node->show();
    }
}

void ObjectsLayer::turnGhost(const GhostData& o) {
    if (GhostNode* node = ghostNodes.find(o.position)) {
        node->turn(o);
    }
}

void ObjectsLayer::moveFire(const FireData& o) {
    if (FireNode* node = fireNodes.find(o.position)) {
        node->move(o);
    }
}

void ObjectsLayer::moveMissile(const MissileData& o) {
    if (MissileSprite* node = missileNodes.find(o.position)) {
        node->move(o);
    }
}

void ObjectsLayer::expandSpring(const SpringData& o) {
    // The sound depends on the node too: a spring that is not shown stays silent.
    if (SpringSprite* node = springNodes.find(o.position)) {
        node->expand();
        CommonFunction::myEffectPlayWithFile("SE_Spring.wav");
    }
}

// ---------------------------------------------------------------- runner effects

void ObjectsLayer::showJumpEffect(const Point2D& position) {
    // As a child of this layer the puff scrolls away with the course instead of following the
    // runner. Several may be present at once, all with the same tag.
    if (auto effect = JumpEffectSprite::create()) {
        effect->setPosition(position);
        addChild(std::move(effect), kEffectZ, kEffectZ);
    }
}

void ObjectsLayer::showFlyEffect(const Point2D& position, bool rising) {
    if (auto effect = FlyEffectSprite::create(rising)) {
        effect->setScale(kFlyEffectScale);
        // Replaces the sprite's centre anchor, so the position given is the middle of its bottom
        // edge and the scaling shrinks it towards that point.
        effect->setAnchorPoint(Point2D(0.5f, 0.0f));
        effect->setPosition(position);
        addChild(std::move(effect), kEffectZ, kEffectZ);
    }
}
