#pragma once

#include <memory>

#include "Classes/Common/ModalLayer.h"

// A full-screen message picture over a dimmed screen ("ending_message_hard_jp.png" or "_en"):
// invisible (scale 0) until showMessage() spins it in (two turns while growing to full size in
// 0.8 s). Any touch closes the layer at once and is taken, and so does a key that presses,
// confirms or goes back (KeyRoles).
class MessageLayer : public ModalLayer {
  public:
    enum Tag : int {
        kDimTag = 0,
        kMessageTag = 1,
    };
    static constexpr float kSpinSeconds = 0.8f;
    static constexpr float kSpinDegrees = 720.0f;

    // japanese: the Japanese picture, else the English one.
    static std::unique_ptr<MessageLayer> create(bool japanese);

    void showMessage();

  protected:
    MessageLayer() = default;
    virtual bool init(bool japanese);
    void layout() override;
    bool onTouchBegan(const pe::Touch& touch) override;
    void onKeyPressed(pe::KeyCode key) override;
};
