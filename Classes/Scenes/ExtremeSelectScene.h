#pragma once

#include "Classes/Scenes/SelectScene.h"

// The stage select of the Extreme mode: as the normal one, but it starts the Extreme game
// screen and rebuilds itself as an Extreme select screen.
class ExtremeSelectScene : public SelectScene {
  public:
    static std::unique_ptr<pe::Scene> createScene(int mode);
    static std::unique_ptr<SelectScene> create(int mode);

  protected:
    ExtremeSelectScene() = default;
    std::unique_ptr<pe::Scene> createGameScene(int stage, int area) override;
    std::unique_ptr<pe::Scene> createSelectScene() override;
};
