/*
 * Builds ghost sprites for the record's type and then follows that record as the caller passes it
 * in again. drift() moves the whole node, while turn() moves the sprites within it. The sprites
 * are children of the node, and ghostSprites keeps plain pointers to them in creation order, which
 * is what matches them to the record's angles.
 */
#include "Classes/Game/Layers/Objects/GhostNode.h"

#include <algorithm>

#include "Classes/Game/Manager/TrigonManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Scene/Actions.h"

std::unique_ptr<GhostNode> GhostNode::create(const GhostData& ghost) {
    auto node = std::make_unique<GhostNode>();
    if (!node->init(ghost)) {
        return nullptr;
    }
    return node;
}

bool GhostNode::init(const GhostData& ghost) {
    type = ghost.type;
    setAnchorPoint(Point2D(0.5f, 0.5f));
    // A type that fits none of these branches gets no sprites, yet creation still succeeds.
    if (type == kStill || type == kDrifting) {
        addGhostSprite(Point2D(0.0f, 0.0f));
    } else if (type == kHiding) {
        addGhostSprite(Point2D(0.0f, 0.0f));
        // The blink fades the node, which has no picture of its own; cascading carries the opacity
        // to the sprite.
        setCascadeOpacityEnabled(true);
        runAction(pe::repeatForever(
            pe::sequence(pe::fadeTo(kBlinkHalf, kBlinkHigh), pe::fadeTo(kBlinkHalf, kBlinkLow))));
    } else if (isRing(type)) {
        const TrigonManager* trigon = TrigonManager::getInstance();
        ghostSprites.reserve(ghost.angles.size());
        for (float angle : ghost.angles) {
            // The ring starts on whole degrees.
            const auto degrees = static_cast<float>(static_cast<int>(angle));
            addGhostSprite(
                Point2D(trigon->cos(degrees) * ghost.radius, trigon->sin(degrees) * ghost.radius));
        }
    }
    return true;
}

void GhostNode::addGhostSprite(const Point2D& at) {
    auto sprite = pe::Sprite::createWithSpriteFrameName("main_enemy_4.png");
    sprite->setPosition(at);
    ghostSprites.push_back(addChild(std::move(sprite)));
}

void GhostNode::drift(const GhostData& ghost) {
    setPosition(ghost.currentX, ghost.currentY);
}

void GhostNode::turn(const GhostData& ghost) {
    // Only indexes present in both lists are used: 3 angles for 4 ghosts move sprites 0 to 2 and
    // leave sprite 3 where it was.
    const std::size_t count = std::min(ghost.angles.size(), ghostSprites.size());
    if (count != ghost.angles.size() || count != ghostSprites.size()) {
        if (!isMismatchReported) {
            isMismatchReported = true;
            platformLogError(
                "GhostNode::turn: %zu angles for %zu ghosts; the extra ones stay in place",
                ghost.angles.size(), ghostSprites.size());
        }
    }
    const TrigonManager* trigon = TrigonManager::getInstance();
    for (std::size_t i = 0; i < count; ++i) {
        const float angle = ghost.angles[i];
        // Angles are used here with their fraction, unlike at creation, where 45.7 is placed as
        // 45.
        ghostSprites[i]->setPosition(trigon->cos(angle) * ghost.radius,
                                     trigon->sin(angle) * ghost.radius);
    }
}

void GhostNode::hide() {
    if (type != kHiding || !isVisible()) {
        return;
    }
    // Stops the endless blink, which show() does not start again.
    stopAllActions();
    setVisible(false);
}

void GhostNode::show() {
    // A ghost that is still visible keeps blinking, since this returns before the actions are
    // stopped.
    if (type != kHiding || isVisible()) {
        return;
    }
    stopAllActions();
    // The blink may have stopped at any opacity between its limits, so a steady one is set.
    setOpacity(kShownOpacity);
    setVisible(true);
}

void GhostNode::onExit() {
    unscheduleAllCallbacks();
    pe::Node::onExit();
}
