#pragma once

#include <memory>

#include "Engine/Base/Rgb8.h"
#include "Engine/Scene/Scene.h"

namespace pe {

// Replaces the running scene through a colour: the outgoing scene fades to the colour over
// the first half of the duration, the incoming one fades in from it over the second half.
// Callback order: outgoing onExitTransitionDidStart, incoming onEnter, (fade), outgoing
// onExit, incoming onEnterTransitionDidFinish. Touches are off while it runs.
class TransitionFade : public Scene {
  public:
    static std::unique_ptr<TransitionFade> create(float duration, std::unique_ptr<Scene> scene,
                                                  const Rgb8& color = Rgb8(0, 0, 0));
    TransitionFade(float duration, std::unique_ptr<Scene> scene, const Rgb8& color);
    ~TransitionFade() override;

    bool isTransition() const override { return true; }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(RenderQueue& queue, bool transformChanged) override;
    // Both scenes, the one fading out and the one fading in, are laid out again.
    void onVisibleSizeChanged(const Size2D& visible) override;

    // Used by the director.
    void setOutgoing(std::unique_ptr<Scene> scene) { out_ = std::move(scene); }
    std::unique_ptr<Scene> takeOutgoing() { return std::move(out_); }
    std::unique_ptr<Scene> takeIncoming() { return std::move(in_); }

  private:
    float duration_;
    double elapsed_ = 0.0;
    Rgb8 color_;
    std::unique_ptr<Scene> in_;
    std::unique_ptr<Scene> out_;
    bool finished_ = false;
};

}  // namespace pe
