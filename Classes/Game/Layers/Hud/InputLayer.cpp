/*
 * Turns raw touch and key events into began, moved and ended calls on one InputTarget, which is
 * looked up through the delegate at each event rather than stored. Touches pass through the
 * tracked finger id and keys through the held flags; the two states are independent, though both
 * end in the same target calls.
 */
#include "Classes/Game/Layers/Hud/InputLayer.h"

#include <algorithm>

#include "Engine/Scene/KeyboardListener.h"
#include "Engine/Scene/TouchAllAtOnceListener.h"

std::unique_ptr<InputLayer> InputLayer::create() {
    std::unique_ptr<InputLayer> layer(new InputLayer());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool InputLayer::init() {
    trackedTouchId = kNoTouch;
    heldKeys.fill(false);
    return true;
}

// The lambdas capture this, so the listeners must not outlive the layer; onExit takes them off
// again. The moved listeners leave only plain pointers here, kept for that removal.
void InputLayer::onEnter() {
    pe::Layer::onEnter();
    auto touches = pe::TouchAllAtOnceListener::create();
    touches->onTouchesBegan = [this](const std::vector<pe::Touch>& t) { touchesBegan(t); };
    touches->onTouchesMoved = [this](const std::vector<pe::Touch>& t) { touchesMoved(t); };
    touches->onTouchesEnded = [this](const std::vector<pe::Touch>& t) { touchesEnded(t); };
    touches->onTouchesCancelled = [this](const std::vector<pe::Touch>& t) { touchesEnded(t); };
    touchListener = addEventListener(std::move(touches));

    auto keys = pe::KeyboardListener::create();
    keys->onKeyPressed = [this](pe::KeyCode key) { keyPressed(key); };
    keys->onKeyReleased = [this](pe::KeyCode key) { keyReleased(key); };
    keyListener = addEventListener(std::move(keys));
}

void InputLayer::onExit() {
    if (touchListener != nullptr) {
        removeEventListener(touchListener);
        touchListener = nullptr;
    }
    if (keyListener != nullptr) {
        removeEventListener(keyListener);
        keyListener = nullptr;
    }
    pe::Layer::onExit();
}

bool InputLayer::getIsKeyHeld() const {
    return std::any_of(heldKeys.begin(), heldKeys.end(), [](bool held) { return held; });
}

InputTarget* InputLayer::target() const {
    return delegate != nullptr ? delegate->getGameLayer() : nullptr;
}

// The result points into the caller's list, so it is valid only while that list is.
const pe::Touch* InputLayer::findTracked(const std::vector<pe::Touch>& touches) const {
    if (trackedTouchId == kNoTouch) {
        return nullptr;
    }
    for (const pe::Touch& touch : touches) {
        if (touch.getId() == trackedTouchId) {
            return &touch;
        }
    }
    return nullptr;
}

void InputLayer::touchesBegan(const std::vector<pe::Touch>& touches) {
    for (const pe::Touch& touch : touches) {
        // The game layer is asked again for each touch: a touch may end the screen's run.
        InputTarget* t = target();
        if (t == nullptr) {
            return;
        }
        // A later finger replaces the earlier one: with 4 down and then 7, both begans are
        // forwarded, but only 7's moves and end match afterwards.
        trackedTouchId = touch.getId();
        t->touchBegan(touch.getLocation());
    }
}

void InputLayer::touchesMoved(const std::vector<pe::Touch>& touches) {
    InputTarget* t = target();
    const pe::Touch* touch = findTracked(touches);
    if (t != nullptr && touch != nullptr) {
        t->touchMoved(touch->getLocation());
    }
}

void InputLayer::touchesEnded(const std::vector<pe::Touch>& touches) {
    InputTarget* t = target();
    const pe::Touch* touch = findTracked(touches);
    if (t == nullptr || touch == nullptr) {
        return;
    }
    // Cleared before the call, so the target's handler already runs with no finger tracked.
    trackedTouchId = kNoTouch;
    t->touchEnded(touch->getLocation());
}

int InputLayer::controllerKeyIndex(pe::KeyCode key) {
    switch (key) {
        case pe::KeyCode::Space:
            return 0;
        case pe::KeyCode::Up:
            return 1;
        case pe::KeyCode::W:
            return 2;
        case pe::KeyCode::GamepadA:
            return 3;
        default:
            return -1;
    }
}

// Without a target the press is not recorded, so its later release is ignored too.
void InputLayer::keyPressed(pe::KeyCode key) {
    const int index = controllerKeyIndex(key);
    if (index < 0) {
        return;
    }
    InputTarget* t = target();
    if (t == nullptr) {
        return;
    }
    // Read before the flag is set, otherwise the key would count itself and no press would ever
    // send a began.
    const bool wasHeld = getIsKeyHeld();
    heldKeys[static_cast<std::size_t>(index)] = true;
    if (!wasHeld) {
        t->touchBegan(t->getButtonCenter());
    }
}

void InputLayer::keyReleased(pe::KeyCode key) {
    const int index = controllerKeyIndex(key);
    if (index < 0 || !heldKeys[static_cast<std::size_t>(index)]) {
        return;
    }
    // Cleared even when the target is gone, so the key does not stay held. With Space and W down,
    // releasing Space sends nothing, and releasing W then sends the ended.
    heldKeys[static_cast<std::size_t>(index)] = false;
    InputTarget* t = target();
    if (t != nullptr && !getIsKeyHeld()) {
        t->touchEnded(t->getButtonCenter());
    }
}
