/*
 * Keeps a layer's size, centre and input listeners in step with its time on screen. init() records
 * the visible size without placing anything; a later size change records the new one first and
 * then calls layout(), which places by it. onEnter() installs a touch and a key listener that
 * forward to the virtual handlers, and onExit() takes both off again.
 */
#include "Classes/Common/ModalLayer.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/KeyboardListener.h"
#include "Engine/Scene/TouchOneByOneListener.h"

bool ModalLayer::init() {
    const Size2D visible = pe::Director::getInstance().getVisibleSize();
    winSize = visible;
    winCenter = Point2D(visible.width / 2.0f, visible.height / 2.0f);
    return true;
}

void ModalLayer::onVisibleSizeChanged(const Size2D& visible) {
    pe::Layer::onVisibleSizeChanged(visible);
    winSize = visible;
    winCenter = Point2D(visible.width / 2.0f, visible.height / 2.0f);
    layout();
}

void ModalLayer::onEnter() {
    pe::Layer::onEnter();
    auto listener = pe::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const pe::Touch& touch) { return onTouchBegan(touch); };
    // The raw pointer is taken before the move hands the listener over; onExit() needs it to
    // remove this same listener.
    listener_ = listener.get();
    addEventListener(std::move(listener));
    auto keys = pe::KeyboardListener::create();
    keys->swallowsKeys = true;
    keys->onKeyPressed = [this](pe::KeyCode key) { onKeyPressed(key); };
    keyListener_ = keys.get();
    addEventListener(std::move(keys));
}

void ModalLayer::onExit() {
    if (listener_ != nullptr) {
        removeEventListener(listener_);
        listener_ = nullptr;
    }
    if (keyListener_ != nullptr) {
        removeEventListener(keyListener_);
        keyListener_ = nullptr;
    }
    pe::Layer::onExit();
}

bool ModalLayer::onTouchBegan(const pe::Touch&) {
    return true;
}

void ModalLayer::onKeyPressed(pe::KeyCode) {}

void ModalLayer::menuCloseCallBack() {
    removeFromParent();
}
