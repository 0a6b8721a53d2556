/*
 * Holds the scenery as tagged children, where the tag alone says which one is current.
 * setNextLayer parks a new scenery one screen width to the right, moveLayers then drags it to each
 * x it is given, and once that x is 0 or less replaceFirstLayer drops the old scenery and retags
 * the new one. Between those calls update keeps the parts of both in motion.
 */
#include "Classes/Game/Layers/Backgrounds/BackGroundsLayer.h"

#include "Classes/Game/Layers/Backgrounds/BackLayer.h"
#include "Classes/Game/Manager/CourseGeometry.h"
#include "Engine/Scene/Director.h"

std::unique_ptr<BackGroundsLayer> BackGroundsLayer::create(int look) {
    std::unique_ptr<BackGroundsLayer> layer(new BackGroundsLayer());
    if (!layer->init(look)) {
        return nullptr;
    }
    return layer;
}

bool BackGroundsLayer::init(int look) {
    screenSize = pe::Director::getInstance().getVisibleSize();
    auto first = BackLayer::create(look);
    if (!first) {
        return false;
    }
    first->setPosition(0.0f, 0.0f);
    addChild(std::move(first), kCurrentTag, kCurrentTag);
    return true;
}

BackLayer* BackGroundsLayer::getCurrent() const {
    return getChildByTag<BackLayer>(kCurrentTag);
}

BackLayer* BackGroundsLayer::getIncoming() const {
    return getChildByTag<BackLayer>(kIncomingTag);
}

void BackGroundsLayer::update(float dt, float weight) {
    if (BackLayer* current = getCurrent()) {
        current->update(dt, weight);
    }
    // The incoming scenery's parts only start shifting once it is on screen.
    BackLayer* incoming = getIncoming();
    if (incoming != nullptr && incoming->getPositionX() < CourseGeometry::kDesignWidth) {
        incoming->updateSlowly(dt, weight);
    }
}

void BackGroundsLayer::setNextLayer(int look) {
    if (getIncoming() != nullptr) {
        return;  // one change at a time
    }
    auto next = BackLayer::create(look);
    if (!next) {
        return;
    }
    next->setPosition(screenSize.width, 0.0f);
    addChild(std::move(next), kIncomingTag, kIncomingTag);
}

void BackGroundsLayer::moveLayers(float x) {
    BackLayer* incoming = getIncoming();
    // An x beyond the design width is ignored, so the incoming scenery waits where setNextLayer
    // put it until the border comes near enough.
    if (incoming == nullptr || x > CourseGeometry::kDesignWidth) {
        return;
    }
    incoming->setPositionX(x);
    if (incoming->getPositionX() <= 0.0f) {
        replaceFirstLayer();
    }
}

void BackGroundsLayer::replaceFirstLayer() {
    BackLayer* incoming = getIncoming();
    if (incoming == nullptr) {
        return;
    }
    // The old scenery has to go before the retagging: with two children under the same tag, a
    // removal by tag could take the wrong one.
    removeChildByTag(kCurrentTag);
    incoming->setTag(kCurrentTag);
    incoming->setLocalZOrder(kCurrentTag);
}
