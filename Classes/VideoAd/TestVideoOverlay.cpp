/*
 * Plays the part of a video with a timer and a label. The full duration and an early close both
 * reach end() through the scheduler, while removal with the scene is settled in onExit. The ended_
 * flag lets just one of these outcomes count.
 */
#include "Classes/VideoAd/TestVideoOverlay.h"

#include "Engine/Scene/Director.h"
#include "Engine/Scene/KeyboardListener.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/TouchOneByOneListener.h"

namespace {
constexpr const char* kEndKey = "testVideoEnd";
constexpr const char* kCloseKey = "testVideoClose";
}  // namespace

std::unique_ptr<TestVideoOverlay> TestVideoOverlay::create(float duration, EndCallback onEnd,
                                                           std::function<void()> onAbandon) {
    return std::make_unique<TestVideoOverlay>(duration, std::move(onEnd), std::move(onAbandon));
}

TestVideoOverlay::TestVideoOverlay(float duration, EndCallback onEnd,
                                   std::function<void()> onAbandon)
    : pe::LayerColor(pe::Color4B(24, 24, 24, 255)),
      duration_(duration),
      onEnd_(std::move(onEnd)),
      onAbandon_(std::move(onAbandon)) {
    const Size2D size = getContentSize();
    auto label = pe::Label::createWithTTF(kText, kFont, kFontSize);
    label->setPosition(size.width / 2, size.height / 2);
    addChild(std::move(label));

    auto touches = pe::TouchOneByOneListener::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch, which swallowing depends on.
    touches->onTouchBegan = [this](const pe::Touch&) {
        closeEarly();
        return true;
    };
    addEventListener(std::move(touches));

    auto keys = pe::KeyboardListener::create();
    keys->onKeyPressed = [this](pe::KeyCode) { closeEarly(); };
    addEventListener(std::move(keys));
}

void TestVideoOverlay::onEnter() {
    pe::LayerColor::onEnter();
    // Entering again while the timer is pending must not schedule a second one.
    if (!ended_ && !isScheduled(kEndKey)) {
        scheduleOnce([this](float) { end(true); }, duration_, kEndKey);
    }
}

void TestVideoOverlay::onExit() {
    if (!ended_) {
        // Removed with its scene before the video ended: nobody is left to tell.
        ended_ = true;
        if (onAbandon_) {
            onAbandon_();
        }
    }
    pe::LayerColor::onExit();
}

void TestVideoOverlay::closeEarly() {
    // closing_ covers the gap between the press and the scheduled end, when ended_ is still false.
    if (ended_ || closing_) {
        return;
    }
    // Report from the scheduler like every other outcome, not from inside event dispatch.
    closing_ = true;
    // Without this, a press right before the full time could still be reported as watched.
    unschedule(kEndKey);
    scheduleOnce([this](float) { end(false); }, 0.0f, kCloseKey);
}

void TestVideoOverlay::end(bool watched) {
    if (ended_) {
        return;
    }
    // Set before the removal below, whose onExit would otherwise take this for an abandoned video
    // and call onAbandon_.
    ended_ = true;
    // Held in a local so that the call no longer depends on the overlay's own member once it has
    // been removed.
    EndCallback onEnd = std::move(onEnd_);
    // Destroyed after this frame step; the callback may already start the next video.
    removeFromParent();
    if (onEnd) {
        onEnd(watched);
    }
}
