#include "Engine/Scene/AnimateAction.h"

#include <algorithm>

#include "Engine/Scene/Sprite.h"

namespace pe {

AnimateAction::AnimateAction(std::shared_ptr<const Animation> animation)
    : TweenAction(animation ? animation->getDuration() : 0.0f), animation_(std::move(animation)) {}

void AnimateAction::onStart() {
    TweenAction::onStart();
    shown_ = -1;
    update(0.0f);
}

void AnimateAction::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (sprite == nullptr || !animation_ || animation_->frames.empty()) {
        return;
    }
    const int count = static_cast<int>(animation_->frames.size());
    // Small slack so that t = i / count on the virtual clock lands on frame i, not i - 1.
    int index = static_cast<int>(t * static_cast<float>(count) + 1e-4f);
    index = std::clamp(index, 0, count - 1);
    if (index != shown_) {
        shown_ = index;
        sprite->setSpriteFrame(animation_->frames[static_cast<std::size_t>(index)]);
    }
}

}  // namespace pe
