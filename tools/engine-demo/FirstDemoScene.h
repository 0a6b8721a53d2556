#pragma once

#include <memory>

#include "Engine/Scene/Scene.h"

namespace pe {
class ClippingNode;
class Label;
class ProgressBar;
class Sprite;
}  // namespace pe

// The demo's main screen: sprites in every look, one sprite per action kind, both label
// kinds, a menu with a toggle (pressed by an injected touch), a bar progress, a closing
// spotlight and, at 4 s, a one-second fade to the second scene.
class FirstDemoScene : public pe::Scene {
  public:
    static std::unique_ptr<FirstDemoScene> create();
    FirstDemoScene();
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

  private:
    void addLooks();
    void addActions();
    void addLabelsAndMenu();
    void addProgressAndSpotlight();
    pe::Label* caption(const char* text, float x, float y);

    float time_ = 0.0f;
    int calls_ = 0;
    pe::Label* callLabel_ = nullptr;
    pe::Label* toggleLabel_ = nullptr;
    pe::Label* percentLabel_ = nullptr;
    pe::ProgressBar* bar_ = nullptr;
    pe::Sprite* spot_ = nullptr;
};
