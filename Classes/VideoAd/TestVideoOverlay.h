#pragma once

#include <functional>
#include <memory>

#include "Engine/Scene/LayerColor.h"

// The picture of a test video: an opaque full-screen layer reading "test video" that swallows
// every touch. It ends itself after `duration` seconds of the engine clock (watched) or on the
// first key or touch (closed early), removes itself, and then calls `onEnd(watched)` once, from
// the scheduler. Leaving the scene before that ends it without a call (`onAbandon` instead).
class TestVideoOverlay : public pe::LayerColor {
  public:
    using EndCallback = std::function<void(bool watched)>;

    static constexpr const char* kText = "test video";
    static constexpr const char* kFont = "main_font.ttf";
    static constexpr float kFontSize = 24.0f;

    static std::unique_ptr<TestVideoOverlay> create(float duration, EndCallback onEnd,
                                                    std::function<void()> onAbandon);
    TestVideoOverlay(float duration, EndCallback onEnd, std::function<void()> onAbandon);

    void onEnter() override;
    void onExit() override;

    // Whether the overlay has ended (watched or closed) and is on its way out.
    bool hasEnded() const { return ended_; }

  private:
    void closeEarly();
    void end(bool watched);

    float duration_;
    EndCallback onEnd_;
    std::function<void()> onAbandon_;
    bool ended_ = false;
    bool closing_ = false;
};
