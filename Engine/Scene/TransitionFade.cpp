/*
 * Plays a timed change between two scenes it owns. Frame time adds up in update(), draw() picks
 * the scene to show from the half reached and lays a colour rectangle over it, and the director is
 * told once when the time is used up. The outgoing scene has to be set before onEnter(), or it
 * misses its exit callback.
 */
#include "Engine/Scene/TransitionFade.h"

#include <algorithm>

#include "Engine/Scene/Director.h"
#include "Engine/Scene/RenderQueue.h"

namespace pe {

std::unique_ptr<TransitionFade> TransitionFade::create(float duration, std::unique_ptr<Scene> scene,
                                                       const Rgb8& color) {
    if (!scene) {
        return nullptr;
    }
    return std::make_unique<TransitionFade>(duration, std::move(scene), color);
}

TransitionFade::TransitionFade(float duration, std::unique_ptr<Scene> scene, const Rgb8& color)
    : duration_(std::max(0.0f, duration)), color_(color), in_(std::move(scene)) {}

TransitionFade::~TransitionFade() = default;

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (out_) {
        out_->onExitTransitionDidStart();
    }
    if (in_) {
        in_->onEnter();
    }
    elapsed_ = 0.0;
    scheduleUpdate();
}

void TransitionFade::onExit() {
    Scene::onExit();
    // Only when the transition is torn down early (director reset): end both scenes.
    if (out_ && out_->isRunning()) {
        out_->onExit();
    }
    if (in_ && in_->isRunning()) {
        in_->onExitTransitionDidStart();
        in_->onExit();
    }
}

void TransitionFade::update(float dt) {
    if (finished_) {
        return;
    }
    elapsed_ += dt;
    // The slack absorbs rounding in the summed frame times; a zero duration ends on the first
    // update.
    if (elapsed_ + 1e-6 >= duration_) {
        // Set before the call, so a further update returns at once and the director is not told
        // twice.
        finished_ = true;
        Director::getInstance().finishTransition();
    }
}

void TransitionFade::onVisibleSizeChanged(const Size2D& visible) {
    Scene::onVisibleSizeChanged(visible);
    for (Scene* scene : {out_.get(), in_.get()}) {
        if (scene != nullptr) {
            scene->onVisibleSizeChanged(visible);
        }
    }
}

void TransitionFade::draw(RenderQueue& queue, bool transformChanged) {
    const double half = duration_ * 0.5;
    const bool firstHalf = elapsed_ < half;
    Scene* shown = firstHalf ? out_.get() : in_.get();
    if (shown != nullptr) {
        shown->visit(queue, getWorldTransform(), transformChanged, Rgb8(), 255);
    }
    // For a duration of 1, both 0.25 and 0.75 elapsed give 0.5, hence alpha 128; a zero duration
    // skips the division.
    double amount =
        half > 0.0 ? (firstHalf ? elapsed_ / half : 1.0 - (elapsed_ - half) / half) : 0.0;
    // A last step past the duration makes the amount negative, which must not reach the byte cast.
    amount = std::clamp(amount, 0.0, 1.0);
    const Size2D size = Director::getInstance().getVisibleSize();
    queue.addSolidRect(getWorldTransform(), Rect2D(0, 0, size.width, size.height),
                       Color4B(color_, static_cast<std::uint8_t>(amount * 255.0 + 0.5)));
}

}  // namespace pe
