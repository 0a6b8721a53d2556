#pragma once

#include <memory>

#include "Engine/Scene/Scene.h"

namespace pe {
class Label;
}

// The scene the first one fades into: it says when its "transition finished" callback came.
class SecondDemoScene : public pe::Scene {
  public:
    static std::unique_ptr<SecondDemoScene> create();
    SecondDemoScene();
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

  private:
    pe::Label* status_ = nullptr;
    double enteredAt_ = 0.0;
};
